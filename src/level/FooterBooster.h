#pragma once
#include <functional>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Ref.h"

namespace lumo {

class BoosterNumber;
class Button;
class Sphere;
class UiImage;

// One booster button of the level's footer. A press (a click on its button, or its key: 1 .. 5 for
// the boosters 0 .. 4) spends one of the stored stock and applies the booster: 0 a bomb rain, 1 the
// current ball becomes a bomb, 2 both balls become wild balls, 3 the current ball becomes a
// colour-changer, 4 the chains roll back. Once the level has ended a press does nothing; a press the
// booster cannot use now (a rain already falling, the same special ball already loaded or on its way,
// the play busy for a roll back) changes nothing; with an empty stock it asks for the shop instead.
// A spent booster is committed to the store at once and told to the level (boosterUsed).
class FooterBooster : public Component {
public:
    enum class Outcome {
        Used,       // stock - 1, booster applied
        Ignored,    // the level has ended
        Refused,    // the booster cannot be used now, or there is no such booster
        ShopAsked,  // the stock is empty
    };
    static constexpr int BOOSTERS = 5;

    int boosterID = 0;
    Ref<BoosterNumber> boosterNumber;
    // The button whose clicks press this booster; the one on the same object when left unset.
    Ref<Button> button;
    // The icon that dims while a press would be refused (none: no dimming).
    Ref<UiImage> icon;
    // Asked with the booster id when a press finds the stock empty; none (no shop yet): nothing
    // happens and nothing is spent.
    std::function<void(int boosterId)> onShopAsked;

    // The key that presses booster `boosterId`.
    static Input::Key KeyFor(int boosterId);

    // A press, by click or key.
    Outcome OnClick();
    // What a press now would do, without doing it.
    Outcome Check() const;

    void Start() override;
    void Update() override;

private:
    // A click or the key: the button's sound, then OnClick.
    void Press();
    int Id() const;
    bool Refused(int id) const;
    void Apply();
    void ShowLook();

    // The shooter's current ball when this booster last asked it for a special ball; while that ball
    // is still loaded and not yet changed, the request is on its way and a second press is refused.
    Ref<Sphere> requestedOn_;
    bool dimmed_ = false;
    bool lookShown_ = false;
    Color iconColor_ = Color::White();
};

}  // namespace lumo
