/*
 * Switches a button between its two looks and carries the same flag over to whether it can be
 * pressed. References that are unset or gone are skipped, so a button may lack a label or an
 * image.
 */
#include "screens/CButton.h"

#include "platform/UiImage.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo {

void CButton::SetActiveSprite(bool active) {
    isActive_ = active;
    Button* b = button.get();
    if (b) b->interactable = active;
    if (Text* t = buttonText.get()) t->color = active ? activeTextColor : inActiveTextColor;
    const std::vector<SpritePtr>& pictures = active ? activeSprites : inactiveSprites;
    // Stops at the shorter list: with three images and two pictures, the third image keeps what it
    // shows.
    for (size_t i = 0; i < images.size() && i < pictures.size(); ++i) {
        UiImage* image = images[i].get();
        if (!image) continue;
        // The button's own looks would put its old picture back on its image.
        if (b && b->graphic() == image)
            b->SetNormalSprite(pictures[i]);
        else
            image->sprite = pictures[i];
    }
}

void CButton::SetText(const std::string& text) {
    if (Text* t = buttonText.get()) t->text = text;
}

}  // namespace lumo
