/*
 * Builds the band at the bottom of the level canvas and the round buttons on it. Build creates the
 * strip first; Booster and Ultimate then each start from Face, which makes the button object, and
 * hang icons, rings and badges on it through Image and Sinks. Pointers to those pieces go to the
 * behaviour components on the button's root, and Built hands these components to the caller.
 * Canvas y grows downwards here, so a negative y from a bottom anchor lies above the edge.
 */
#include "scenes/LevelFooter.h"

#include <cmath>
#include <string>

#include "art/BallArt.h"
#include "art/BoosterArt.h"
#include "art/EffectArt.h"
#include "level/BoosterNumber.h"
#include "level/FooterBooster.h"
#include "level/UltiMate.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/UiImage.h"
#include "ui/Button.h"
#include "ui/PressSink.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr int kSortOrder = 55;
constexpr Color kCountInk{0.30f, 0.14f, 0.04f, 1.f};

// Makes a square picture that lets the pointer through, so a press on an icon or a badge still
// reaches the round button under it.
UiImage* Image(Scene& scene, GameObject* parent, const char* name, SpritePtr sprite, glm::vec2 at,
               float size) {
    auto* image = scene.Create(name, parent)->AddComponent<UiImage>();
    image->sprite = std::move(sprite);
    image->position = at;
    image->size = {size, size};
    image->raycastTarget = false;
    return image;
}

// A round button of the footer, its middle at x along the row; the face sinks while held and
// whatever is drawn on it goes down with it (PressSink).
Button* Face(Scene& scene, GameObject* parent, const std::string& name, float x, float size) {
    GameObject* o = scene.Create(name, parent);
    auto* face = o->AddComponent<UiImage>();
    face->anchor = {0.5f, 1.f};
    face->position = {x, -LevelFooter::ROW_Y};
    face->size = {size, size};
    const int d = int(std::lround(size));
    face->sprite = BoosterArt::Face(d, false);
    auto* button = o->AddComponent<Button>();
    button->pressedSprite = BoosterArt::Face(d, true);
    button->pressedColor = Color::White();
    return button;
}

// Takes the diameter of the button's face, not of the picture on it; rounded as in Face, so the
// depth belongs to the same size of face.
void Sinks(GameObject* o, float size) {
    o->AddComponent<PressSink>()->depth = BoosterArt::FaceSink(int(std::lround(size)));
}

FooterBooster* Booster(Scene& scene, GameObject* band, int id, float x) {
    const float d = LevelFooter::BUTTON_SIZE;
    Button* button = Face(scene, band, "Booster" + std::to_string(id), x, d);
    GameObject* root = button->gameObject();
    const float iconSize = std::round(d * 0.58f);
    UiImage* icon = Image(scene, root, "Icon", BoosterArt::Icon(id, int(iconSize)), {0.f, -4.f}, iconSize);
    Sinks(icon->gameObject(), d);

    const float b = LevelFooter::BADGE_SIZE;
    // With d = 104 and b = 46 this is (35.44, -35.44), the top right of the face. The plus badge
    // below negates y and so sits at the bottom right.
    const glm::vec2 corner(d * 0.5f - b * 0.36f, -d * 0.5f + b * 0.36f);
    UiImage* badge = Image(scene, root, "Count", BoosterArt::CountBadge(int(b)), corner, b);
    // A child of the badge, so it moves with the badge and needs no PressSink of its own.
    GameObject* labelObject = scene.Create("Label", badge->gameObject());
    auto* box = labelObject->AddComponent<UiElement>();
    box->size = {b * 0.78f, b * 0.62f};
    box->raycastTarget = false;
    auto* label = labelObject->AddComponent<Text>("", std::round(b * 0.56f), kCountInk);
    label->bold = true;
    label->wrap = false;
    label->shrinkToFit = true;
    Sinks(badge->gameObject(), d);
    UiImage* plus = Image(scene, root, "Plus", BoosterArt::PlusBadge(int(b)), {corner.x, -corner.y}, b);
    Sinks(plus->gameObject(), d);
    plus->gameObject()->SetActive(false);

    auto* number = root->AddComponent<BoosterNumber>();
    number->boosterID = id;
    number->label = label;
    number->plus = plus->gameObject();
    auto* booster = root->AddComponent<FooterBooster>();
    booster->boosterID = id;
    booster->boosterNumber = number;
    booster->button = button;
    booster->icon = icon;
    return booster;
}

// The glow hangs on the band, not on the button, so it stays put while the face sinks; that is why
// it repeats the anchor and row position that Face sets.
UltiMate* Ultimate(Scene& scene, GameObject* band, float x) {
    const float d = LevelFooter::ULTIMATE_SIZE;
    const int di = int(std::lround(d));
    const float glowSize = std::round(d * 1.6f);
    UiImage* glow = Image(scene, band, "UltimateGlow", BoosterArt::Glow(int(glowSize)),
                          {x, -LevelFooter::ROW_Y}, glowSize);
    glow->anchor = {0.5f, 1.f};
    glow->gameObject()->SetActive(false);

    Button* button = Face(scene, band, "UltiMate", x, d);
    GameObject* root = button->gameObject();
    UiImage* track = Image(scene, root, "Track", BoosterArt::Ring(di, false), {0.f, -4.f}, d);
    UiImage* charge = Image(scene, root, "Charge", BoosterArt::Ring(di, true), {0.f, -4.f}, d);
    // The charge ring lies exactly over the track ring. At fill 0 none of it shows, and a rising
    // fill uncovers it round the circle.
    charge->fillMethod = UiImage::FillMethod::Radial360;
    charge->fillAmount = 0.f;
    const float iconSize = std::round(d * 0.5f);
    UiImage* icon = Image(scene, root, "Icon", BoosterArt::Icon(UltiMate::BOOSTER_ID, int(iconSize)),
                          {0.f, -4.f}, iconSize);
    for (UiImage* i : {track, charge, icon}) Sinks(i->gameObject(), d);

    auto* ultimate = root->AddComponent<UltiMate>();
    ultimate->ultimate = charge;
    ultimate->glow = glow->gameObject();
    ultimate->button = button;
    return ultimate;
}

}  // namespace

LevelFooter::Built LevelFooter::Build(Scene& scene) {
    Built out;
    GameObject* band = scene.Create("Footer");
    auto* strip = band->AddComponent<UiImage>();
    strip->anchor = {0.5f, 1.f};
    strip->pivot = {0.5f, 1.f};
    // As wide as the widest canvas, so no screen shape shows its ends.
    strip->size = {float(Screen::MAX_CANVAS_WIDTH), HEIGHT};
    strip->sprite = BoosterArt::Strip({8, int(HEIGHT)});
    strip->sortOrder = kSortOrder;

    // Five boosters from the left, the ultimate at the right end.
    const float first = -2.5f * SPACING - 0.5f * (ULTIMATE_SIZE - BUTTON_SIZE) * 0.5f;
    // The index in boosters is also the booster's id. first is -375 - 3.5 = -378.5, so the middles
    // stand at -378.5, -228.5, -78.5, 71.5 and 221.5.
    for (int id = 0; id < int(out.boosters.size()); ++id)
        out.boosters[size_t(id)] = Booster(scene, band, id, first + float(id) * SPACING);
    // The added 7 is the difference of the two radii, which keeps the gap between faces at 46
    // pixels here too. The middle comes to -378.5 + 750 + 7 = 378.5, mirroring the first booster.
    out.ultimate = Ultimate(scene, band, first + 5.f * SPACING + 0.5f * (ULTIMATE_SIZE - BUTTON_SIZE));

    // The special balls the buttons load, and the bursts they make, come in play: painted now.
    BallArt::Bomb();
    BallArt::Wild();
    BallArt::Breaker();
    for (int i = 0; i < BallArt::COLORS; ++i) BallArt::ColorChanger(i);
    EffectArt::BombBlast();
    EffectArt::ColorBurst();
    return out;
}

}  // namespace lumo
