#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class Text;

// The stock badge of a footer booster: the count of its booster in the store as decimal text, and a
// "+" mark on the button once the stock is empty (a press then asks for the shop). It
// refreshes when the stock changes (Korvane::Utils::onBoosterNumberChanged), for as long as it lives.
class BoosterNumber : public Component {
public:
    // Counts above this show as "99+", so the badge stays readable.
    static constexpr int MAX_SHOWN = 99;

    int boosterID = 0;
    Ref<Text> label;       // the count
    Ref<GameObject> plus;  // the "+" mark, shown while the stock is empty

    // The stock the buttons go by: the stored count, where a negative count (a damaged store) is 0.
    static int Usable(int stored) { return stored < 0 ? 0 : stored; }
    // The text a stock is shown as.
    static std::string TextFor(int stock);

    // The usable stock as last read from the store (at start and on every change event).
    int stock() const { return stock_; }
    // Reads the store again and shows what it holds; a negative count is logged once per value.
    void UpdateUI();
    void OnBoosterNumberChanged(int id);

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t handler_ = 0;
    int stock_ = 0;
    int logged_ = 0;  // the negative count last logged; 0: none
};

}  // namespace lumo
