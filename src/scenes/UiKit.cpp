/*
 * Assembles the widgets that scenes are built from. The factories create an object under the given
 * parent, add its components and return the component a caller goes on to adjust, such as its
 * anchor. Faces, panels and glyphs are requested from UiArt in whole pixels, while the element
 * itself keeps its exact float size. Buttons get a normal and a pressed face, and their label or
 * icon is a child object placed to match the raised face.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UiImage.h"
#include "screens/LocalizedText.h"
#include "ui/Button.h"
#include "ui/PressSink.h"
#include "ui/Text.h"

namespace lumo {

namespace {

glm::ivec2 Pixels(glm::vec2 size) {
    return {int(std::lround(size.x)), int(std::lround(size.y))};
}

// Presses show the pressed picture; the colours stay as painted (no grey tint while held).
void FacePictures(Button* b, SpritePtr pressed) {
    b->pressedSprite = std::move(pressed);
    b->pressedColor = Color::White();
}

}  // namespace

Text* UiKit::Label(Scene& scene, GameObject* parent, const char* name, const std::string& textKey,
                   glm::vec2 at, glm::vec2 size, float fontSize, Color color, bool bold) {
    GameObject* o = scene.Create(name, parent);
    auto* e = o->AddComponent<UiElement>();
    e->position = at;
    e->size = size;
    e->raycastTarget = false;
    auto* text = o->AddComponent<Text>("", fontSize, color);
    text->bold = bold;
    text->shrinkToFit = true;
    // With an empty key the text stays blank and no LocalizedText is attached, which leaves the
    // caller free to set it, as the map does for its level numbers.
    if (!textKey.empty()) o->AddComponent<LocalizedText>(textKey);
    return text;
}

Button* UiKit::TextButton(Scene& scene, GameObject* parent, const char* name, const std::string& textKey,
                          glm::vec2 at, glm::vec2 size, Style style) {
    GameObject* o = scene.Create(name, parent);
    auto* image = o->AddComponent<UiImage>();
    image->position = at;
    image->size = size;
    image->sprite = UiArt::ButtonFace(style, Pixels(size), false);
    const float lift = UiArt::FaceLift(size.y);
    // The label's box and font follow the button's size: a 400 x 110 button gets a 336 x 57.2 box
    // and a font size of 44.
    const glm::vec2 labelBox(size.x * 0.84f, size.y * 0.52f);
    Text* text = Label(scene, o, "Label", textKey, {0.f, -lift}, labelBox, std::round(size.y * 0.40f),
                       TEXT_COLOR, true);
    // One line only, so a long translation has to shrink to fit the box instead of breaking.
    text->wrap = false;
    text->gameObject()->AddComponent<PressSink>()->depth = UiArt::FaceSink(size.y);
    auto* button = o->AddComponent<Button>();
    FacePictures(button, UiArt::ButtonFace(style, Pixels(size), true));
    return button;
}

Button* UiKit::IconButton(Scene& scene, GameObject* parent, const char* name, Icon icon, glm::vec2 at,
                          float diameter) {
    GameObject* o = scene.Create(name, parent);
    auto* image = o->AddComponent<UiImage>();
    image->position = at;
    image->size = {diameter, diameter};
    const int d = int(std::lround(diameter));
    image->sprite = UiArt::RoundFace(d, false);
    // IconOf looks this child up by its name, so the two strings must stay the same.
    GameObject* iconObject = scene.Create("Icon", o);
    auto* iconImage = iconObject->AddComponent<UiImage>();
    const float iconSize = IconSize(diameter);
    iconImage->size = {iconSize, iconSize};
    iconImage->position = {0.f, -UiArt::FaceLift(diameter)};
    iconImage->sprite = IconSprite(icon, iconSize);
    // The icon lies over the button's face; it must not take the pointer in place of the button.
    iconImage->raycastTarget = false;
    iconObject->AddComponent<PressSink>()->depth = UiArt::FaceSink(diameter);
    auto* button = o->AddComponent<Button>();
    FacePictures(button, UiArt::RoundFace(d, true));
    return button;
}

UiImage* UiKit::Picture(Scene& scene, GameObject* parent, const char* name, SpritePtr sprite, glm::vec2 at,
                        glm::vec2 size) {
    auto* image = scene.Create(name, parent)->AddComponent<UiImage>();
    image->sprite = std::move(sprite);
    image->position = at;
    image->size = size;
    image->raycastTarget = false;
    return image;
}

// Gives null for a null button and for one without an "Icon" child, such as those TextButton
// makes, so callers must check the result.
UiImage* UiKit::IconOf(Button* iconButton) {
    if (!iconButton) return nullptr;
    Transform* icon = iconButton->gameObject()->transform().Find("Icon");
    return icon ? icon->gameObject()->GetComponent<UiImage>() : nullptr;
}

UiImage* UiKit::Panel(Scene& scene, GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    GameObject* o = scene.Create(name, parent);
    // Unlike Picture, this leaves raycastTarget at its default.
    auto* image = o->AddComponent<UiImage>();
    image->position = at;
    image->size = size;
    image->sprite = UiArt::Panel(Pixels(size));
    return image;
}

SpritePtr UiKit::IconSprite(Icon icon, float size) {
    // Never asks for less than one pixel: a size of 0.3 rounds to 0 and is raised to 1.
    return UiArt::Glyph(icon, std::max(1, int(std::lround(size))));
}

}  // namespace lumo
