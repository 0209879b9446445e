/*
 * Builds the templates for the pause menu and the level-end dialog, paints what they will show,
 * and makes the level's pause button. Install stores each template in the controller's slot for
 * its DialogType; the builder inside runs when the dialog opens, creating the panel and handing
 * its parts to the dialog component. The level-end dialog holds a won box and a lost box in the
 * same place, with the score and the buttons shared on the root. Sizes live in constants because
 * Install must paint exactly what the builders later ask for.
 */
#include "scenes/LevelDialogs.h"

#include <string>

#include "art/Painter.h"
#include "platform/Animator.h"
#include "platform/FontCache.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/SceneNames.h"
#include "scenes/UiKit.h"
#include "screens/ButtonMusicToggle.h"
#include "screens/ButtonPause.h"
#include "screens/ButtonSoundToggle.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "screens/PauseDialog.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo {

namespace {

constexpr glm::vec2 kPauseSize{820.f, 1080.f};
constexpr glm::vec2 kCompleteSize{860.f, 1140.f};
constexpr glm::vec2 kWideButton{600.f, 140.f};
constexpr glm::vec2 kHalfButton{290.f, 124.f};
constexpr float kToggleSize = 170.f;
constexpr float kCloseSize = 110.f;
constexpr Color kLossTitle{1.f, 0.50f, 0.42f, 1.f};
constexpr Color kCaption{0.76f, 0.81f, 0.96f, 1.f};
// Three stars in a row, the middle one raised and larger.
constexpr glm::vec2 kStarAt[] = {{-230.f, 24.f}, {0.f, -16.f}, {230.f, 24.f}};
// Read with the same index as kStarAt, so the two arrays must stay in step. The middle star is 220
// across against 170, and its centre is 40 higher.
constexpr float kStarSize[] = {170.f, 220.f, 170.f};
constexpr float kPauseButtonSize = 120.f;
// The score label and the figures drawn ahead in Install both use this; at two different sizes the
// early drawing would not serve the label.
constexpr int kScoreSize = 110;

// A container with no picture, taking no pointer.
GameObject* Box(Scene& scene, GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    // The won and lost boxes cover the whole panel, so a box that took the pointer could catch
    // presses meant for something else in the dialog.
    GameObject* o = scene.Create(name, parent);
    auto* e = o->AddComponent<UiElement>();
    e->position = at;
    e->size = size;
    e->raycastTarget = false;
    return o;
}

GameObject* Picture(Scene& scene, GameObject* parent, const char* name, UiKit::Icon icon, glm::vec2 at,
                    float size) {
    // The icon is painted at the size it is shown, not through UiKit::IconSize as on a button, so
    // Install has to prepare the stars at these plain sizes too.
    return UiKit::Picture(scene, parent, name, UiKit::IconSprite(icon, size), at, {size, size})->gameObject();
}

// A round switch with its name under it; T switches the music or the sound.
template <class T>
T* Switch(Scene& scene, GameObject* parent, const char* name, const std::string& key, UiKit::Icon on,
          UiKit::Icon off, float x, float y) {
    T* t = UiKit::IconSwitch<T>(scene, parent, name, on, off, {x, y}, kToggleSize);
    // The caption's centre is 44 below the switch's lower edge: a switch at y -220 ends at -135,
    // and its 64-high caption is centred at -91, which leaves a gap of 12.
    UiKit::Label(scene, parent, "Caption", key, {x, y + kToggleSize / 2 + 44.f}, {260.f, 64.f}, 44, kCaption,
                 false);
    return t;
}

// The dialog's root: a panel in the middle of the canvas.
template <class D>
D* Root(Scene& scene, const char* name, glm::vec2 size) {
    // The component sits on the panel's own object, so a builder gets the root back through
    // gameObject() and parents everything else to it.
    return UiKit::Panel(scene, nullptr, name, {0.f, 0.f}, size)->gameObject()->AddComponent<D>();
}

}  // namespace

PrefabPtr LevelDialogs::Pause() {
    return Prefab::Make("PauseDialog", [](Scene& scene) {
        auto* d = Root<PauseDialog>(scene, "PauseDialog", kPauseSize);
        GameObject* root = d->gameObject();
        d->title = UiKit::Label(scene, root, "Title", "pause.title", {0.f, -420.f}, {560.f, 120.f}, 84,
                                UiKit::TITLE_COLOR, true);
        // Placed from the panel's corner, 80 in from each edge, which is (330, -460) here; it
        // follows if kPauseSize changes.
        d->closeButton = UiKit::IconButton(scene, root, "Close", UiKit::Icon::Close,
                                           {kPauseSize.x / 2 - 80.f, -kPauseSize.y / 2 + 80.f}, kCloseSize);
        d->music = Switch<ButtonMusicToggle>(scene, root, "Music", "pause.music", UiKit::Icon::Music,
                                             UiKit::Icon::MusicOff, -150.f, -220.f);
        d->sound = Switch<ButtonSoundToggle>(scene, root, "Sound", "pause.sound", UiKit::Icon::Sound,
                                             UiKit::Icon::SoundOff, 150.f, -220.f);
        // In this dialog noButton is the answer that stays in the level and yesButton, below, the
        // one that leaves for the map. Keep the captions matched to those fields.
        d->noButton = UiKit::TextButton(scene, root, "Continue", "pause.continue", {0.f, 80.f}, kWideButton,
                                        UiKit::Style::Primary);
        d->replayButton = UiKit::TextButton(scene, root, "Replay", "pause.replay", {0.f, 250.f}, kWideButton,
                                            UiKit::Style::Secondary);
        d->yesButton = UiKit::TextButton(scene, root, "Menu", "pause.menu", {0.f, 420.f}, kWideButton,
                                         UiKit::Style::Secondary);
        d->menuScene = SceneNames::MAP;
        return root;
    });
}

PrefabPtr LevelDialogs::Complete() {
    return Prefab::Make("CompleteDialog", [](Scene& scene) {
        auto* d = Root<CompleteDialog>(scene, "CompleteDialog", kCompleteSize);
        GameObject* root = d->gameObject();

        // Both outcomes are built every time and neither is hidden here; the dialog gets them as
        // complete and fail to choose between. What belongs to one outcome goes in its box, what
        // both share goes on the root.
        GameObject* won = Box(scene, root, "Complete", {0.f, 0.f}, kCompleteSize);
        UiKit::Label(scene, won, "Title", "complete.won", {0.f, -440.f}, {740.f, 120.f}, 84,
                     UiKit::TITLE_COLOR, true);
        GameObject* row = Box(scene, won, "Stars", {0.f, -250.f}, {760.f, 240.f});
        // On the row rather than on a star, so one animator can drive all three.
        d->starsAnim = row->AddComponent<Animator>();
        for (int i = 0; i < 3; ++i) {
            Picture(scene, row, "Empty", UiKit::Icon::StarEmpty, kStarAt[i], kStarSize[i]);
            // The full star is made after the empty one at the same spot and size, so it covers it
            // when shown. They are pushed from left to right, so stars[0] is the left one.
            d->stars.push_back(Picture(scene, row, "Star", UiKit::Icon::Star, kStarAt[i], kStarSize[i]));
        }
        d->complete = won;

        GameObject* lost = Box(scene, root, "Fail", {0.f, 0.f}, kCompleteSize);
        UiKit::Label(scene, lost, "Title", "complete.lost", {0.f, -440.f}, {740.f, 120.f}, 84, kLossTitle,
                     true);
        GameObject* none = Box(scene, lost, "Stars", {0.f, -250.f}, {760.f, 240.f});
        // A lost level has just the empty stars, and they are not handed to the dialog.
        for (int i = 0; i < 3; ++i)
            Picture(scene, none, "Empty", UiKit::Icon::StarEmpty, kStarAt[i], kStarSize[i]);
        // Where a won level offers the next one.
        UiKit::Label(scene, lost, "Detail", "complete.lost_detail", {0.f, 250.f}, {740.f, 80.f}, 44,
                     UiKit::TEXT_COLOR, false);
        d->fail = lost;

        UiKit::Label(scene, root, "ScoreCaption", "complete.score", {0.f, -46.f}, {600.f, 70.f}, 48, kCaption,
                     false);
        d->scoreText = UiKit::Label(scene, root, "Score", "", {0.f, 56.f}, {700.f, 130.f}, kScoreSize,
                                    UiKit::TEXT_COLOR, true);
        // A figure that changes with play, so it is plain text and not a table key; it starts at
        // zero.
        d->scoreText->text = "0";
        d->scoreAnim = d->scoreText->gameObject()->AddComponent<Animator>();

        d->nextButton = UiKit::TextButton(scene, root, "Next", "complete.next", {0.f, 250.f}, kWideButton,
                                          UiKit::Style::Primary);
        // The two half buttons are 290 wide at -155 and 155, which leaves 20 between them and
        // spans -300 to 300, the same width as the wide button above.
        d->replayButton = UiKit::TextButton(scene, root, "Replay", "complete.replay", {-155.f, 420.f},
                                            kHalfButton, UiKit::Style::Secondary);
        d->mapButton = UiKit::TextButton(scene, root, "Map", "complete.map", {155.f, 420.f}, kHalfButton,
                                         UiKit::Style::Secondary);
        d->mapScene = SceneNames::MAP;
        return root;
    });
}

void LevelDialogs::Install(DialogController& controller) {
    // Indexed by the enum value, so the controller's slots must exist before this runs.
    controller.baseDialogs[size_t(DialogType::Pause)] = Pause();
    controller.baseDialogs[size_t(DialogType::Complete)] = Complete();
    // The dialogs are built when they open: their pictures are painted with the scene instead.
    UiArt::Panel(glm::ivec2(kPauseSize));
    UiArt::Panel(glm::ivec2(kCompleteSize));
    // A dialog button given another style or size needs its face added here, or it will be painted
    // in the frame the dialog opens.
    for (UiKit::Style style : {UiKit::Style::Primary, UiKit::Style::Secondary})
        for (bool pressed : {false, true}) {
            UiArt::ButtonFace(style, glm::ivec2(kWideButton), pressed);
            UiArt::ButtonFace(style, glm::ivec2(kHalfButton), pressed);
        }
    for (bool pressed : {false, true}) {
        UiArt::RoundFace(int(kToggleSize), pressed);
        UiArt::RoundFace(int(kCloseSize), pressed);
    }
    // The switches' icons take their size from the round face through UiKit::IconSize, and both
    // states are painted because a press can swap them while the dialog is open.
    const float icon = UiKit::IconSize(kToggleSize);
    for (UiKit::Icon i :
         {UiKit::Icon::Music, UiKit::Icon::MusicOff, UiKit::Icon::Sound, UiKit::Icon::SoundOff})
        UiKit::IconSprite(i, icon);
    UiKit::IconSprite(UiKit::Icon::Close, UiKit::IconSize(kCloseSize));
    for (float size : kStarSize)
        for (UiKit::Icon i : {UiKit::Icon::Star, UiKit::Icon::StarEmpty}) UiKit::IconSprite(i, size);
    // The score counts up in big figures the font has drawn at no other size: each figure's outline
    // is worked out once, here, not in the frame the count starts in.
    if (Painter::PaintingEnabled())
        FontCache::Instance().Rasterize("0123456789", kScoreSize, true, 0, FontCache::Align::Center, false);
}

Button* LevelDialogs::BuildPauseButton(Scene& scene) {
    Button* button =
        UiKit::IconButton(scene, nullptr, "PauseButton", UiKit::Icon::Pause, {0.f, 0.f}, kPauseButtonSize);
    auto* e = button->element();
    // Anchor and pivot both name the top right corner, so the position below is an inset: 24 left
    // of the right edge and 24 down from the top, whatever the window's width.
    e->anchor = {1.f, 0.f};
    e->pivot = {1.f, 0.f};
    e->position = {-24.f, 24.f};
    e->sortOrder = 60;
    button->gameObject()->AddComponent<ButtonPause>();
    return button;
}

}  // namespace lumo
