#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace lumo {

// Shows the text of `key` in the current language on its object's Text (or, without one, its
// TextLabel), and shows it again at once whenever the player switches language.
class LocalizedText : public Component {
public:
    std::string key;

    LocalizedText() = default;
    explicit LocalizedText(std::string textKey) : key(std::move(textKey)) {}

    void Awake() override;
    void OnDestroy() override;
    // Reads the key's text again; where frames are drawn, lays it out now.
    void Relabel();

private:
    uint64_t subscription_ = 0;
};

}  // namespace lumo
