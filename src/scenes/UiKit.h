#pragma once
#include <glm/glm.hpp>
#include <string>

#include "art/UiArt.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "ui/Button.h"

namespace lumo {

class Button;
class GameObject;
class Scene;
class Text;
class UiImage;

// The one look every screen shares: labels, text buttons, round icon buttons and dialog panels,
// built on the canvas (positions and sizes in canvas pixels, from the middle of the parent, y
// down). Their pictures are painted while the screen is built. A text key is a key of the language
// tables (the label then follows a language switch); "" leaves the label empty.
struct UiKit {
    using Style = UiArt::Style;
    using Icon = UiArt::Icon;

    // The colours the screens' texts use.
    static constexpr Color TITLE_COLOR{1.f, 0.87f, 0.36f, 1.f};
    static constexpr Color TEXT_COLOR{1.f, 1.f, 1.f, 1.f};
    // Text buttons' default size.
    static constexpr glm::vec2 BUTTON_SIZE{300.f, 124.f};

    // A label that shrinks its text to fit its box; it takes no pointer.
    static Text* Label(Scene& scene, GameObject* parent, const char* name, const std::string& textKey,
                       glm::vec2 at, glm::vec2 size, float fontSize, Color color, bool bold);
    // A rounded button with a lip that sinks while held, its label on one line fitting the face.
    static Button* TextButton(Scene& scene, GameObject* parent, const char* name, const std::string& textKey,
                              glm::vec2 at, glm::vec2 size, Style style);
    // A round button with an icon in the middle of its face (the child object "Icon").
    static Button* IconButton(Scene& scene, GameObject* parent, const char* name, Icon icon, glm::vec2 at,
                              float diameter);
    // The icon image of an icon button (for a two-state button that swaps it), or nullptr.
    static UiImage* IconOf(Button* iconButton);
    // A dialog panel; it takes the pointer, so presses on it do not reach what is under it.
    static UiImage* Panel(Scene& scene, GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size);
    // An icon's picture, painted at `size` pixels (the size it is shown at keeps it sharp).
    static SpritePtr IconSprite(Icon icon, float size = 128.f);
    // The size of the icon on an icon button of that diameter.
    static float IconSize(float diameter) { return diameter * 0.56f; }
    // A picture that takes no pointer (art, decorations); a null sprite is a plain colour box.
    static UiImage* Picture(Scene& scene, GameObject* parent, const char* name, SpritePtr sprite,
                            glm::vec2 at, glm::vec2 size);
    // A round two-state switch: an icon button whose icon shows `on` or `off` (T: a TButton kind,
    // such as the music or sound switch).
    template <class T>
    static T* IconSwitch(Scene& scene, GameObject* parent, const char* name, Icon on, Icon off, glm::vec2 at,
                         float diameter) {
        Button* b = IconButton(scene, parent, name, on, at, diameter);
        auto* t = b->gameObject()->template AddComponent<T>();
        t->image = IconOf(b);
        t->on = IconSprite(on, IconSize(diameter));
        t->off = IconSprite(off, IconSize(diameter));
        return t;
    }
};

}  // namespace lumo
