#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace lumo {

class Button;
class Text;
class UiImage;

// A button with an active and an inactive look: while inactive it takes no clicks, its label takes
// the inactive colour and each of its images the inactive picture.
class CButton : public Component {
public:
    // One picture of each look per entry of `images`.
    std::vector<Ref<UiImage>> images;
    std::vector<SpritePtr> activeSprites, inactiveSprites;
    Color activeTextColor = Color::White();
    Color inActiveTextColor{0.6f, 0.6f, 0.6f, 1.f};
    Ref<Button> button;
    Ref<Text> buttonText;

    void SetActiveSprite(bool active);
    // Writes the label when there is one.
    void SetText(const std::string& text);
    bool IsActive() const { return isActive_; }

private:
    bool isActive_ = true;
};

}  // namespace lumo
