/*
 * Assembles the home screen in one pass: set-up objects and dialogs first, then a backdrop canvas
 * with the title and three buttons as its children. Build installs the shared dialog controller
 * before HomeDialogs adds its two templates to it, and the settings and quit buttons later name
 * those templates by DialogType. The title is layered back to front, from the glow through the
 * halos and balls to the shadowed name, so the order of the calls is also the order of the layers.
 */
#include "scenes/HomeScene.h"

#include <array>
#include <cmath>
#include <string_view>
#include <tuple>

#include "art/BallArt.h"
#include "art/TitleArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "scenes/HomeDialogs.h"
#include "scenes/SceneNames.h"
#include "scenes/UiKit.h"
#include "screens/ButtonOpenDialog.h"
#include "screens/ButtonPlay.h"
#include "screens/DialogController.h"
#include "screens/FirstSceneController.h"
#include "screens/HomeController.h"
#include "ui/Button.h"
#include "ui/CanvasRefiner.h"
#include "ui/Text.h"

namespace lumo {

// Wrapping the name in a string_view makes this compare characters rather than pointers, at
// compile time.
static_assert(std::string_view(HomeController::SCENE_NAME) == SceneNames::HOME,
              "the home controller counts visits under the home scene's name");

namespace {

constexpr glm::vec2 kCanvas{1080.f, 1920.f};
// Canvas y grows downward from the centre, so this is 400 below the top edge of the 1920-high
// canvas.
constexpr float kTitleY = -560.f;
constexpr Color kTitleShadow{0.16f, 0.04f, 0.26f, 0.85f};

UiImage* Picture(Scene& scene, GameObject* parent, const char* name, SpritePtr sprite, glm::vec2 at,
                 glm::vec2 size, Color color = Color::White()) {
    UiImage* image = UiKit::Picture(scene, parent, name, std::move(sprite), at, size);
    image->color = color;
    return image;
}

// A smile of nine touching balls under the title, each in a halo of its own colour.
void TitleChain(Scene& scene, GameObject* parent) {
    constexpr std::array<int, 9> kColors{3, 4, 1, 0, 2, 3, 4, 1, 0};
    constexpr float kBall = 92.f;  // canvas pixels across
    // With nine balls this is 4, so u runs from -4 to 4. The end balls land at x -375.36 and
    // 375.36 and at y -560 + 150 + 4.6 * 16 = -336.4, against -410 for the middle one.
    const float centre = float(kColors.size() - 1) / 2.f;
    // The halos get a pass of their own before the balls: each is 2.6 balls wide and reaches over
    // its neighbours, so in a single pass a later halo would tint the ball made before it. Both
    // passes must compute the same positions.
    for (size_t i = 0; i < kColors.size(); ++i) {
        const float u = float(i) - centre;
        const glm::vec2 at{u * kBall * 1.02f, kTitleY + 150.f + 4.6f * u * u};
        const Color glow = BallArt::Palette(kColors[i]).WithAlpha(0.55f);
        Picture(scene, parent, "Halo", TitleArt::Halo(), at, {kBall * 2.6f, kBall * 2.6f}, glow);
    }
    for (size_t i = 0; i < kColors.size(); ++i) {
        const float u = float(i) - centre;
        const glm::vec2 at{u * kBall * 1.02f, kTitleY + 150.f + 4.6f * u * u};
        // Each picture is 95.68 across and the step is 93.84, so neighbours meet without a gap.
        Picture(scene, parent, "Ball", BallArt::Normal(kColors[i]), at, {kBall * 1.04f, kBall * 1.04f});
    }
}

void Title(Scene& scene, GameObject* parent) {
    Picture(scene, parent, "TitleGlow", TitleArt::Halo(), {0.f, kTitleY - 40.f}, {980.f, 560.f},
            Color{0.75f, 0.45f, 1.f, 0.45f});
    TitleChain(scene, parent);
    // The shadow comes first so that the name covers it; it sits 10 to the right and 10 lower, at
    // y -650 against -660.
    for (const auto& [name, at, color] :
         {std::tuple{"TitleShadow", glm::vec2(10.f, kTitleY - 90.f), kTitleShadow},
          std::tuple{"Title", glm::vec2(0.f, kTitleY - 100.f), HomeScene::TITLE_COLOR}}) {
        Text* t = UiKit::Label(scene, parent, name, "", at, {900.f, 280.f}, 250, color, true);
        t->text = HomeScene::GAME_NAME;
        t->wrap = false;
    }
    UiKit::Label(scene, parent, "Tagline", "home.tagline", {0.f, kTitleY + 300.f}, {900.f, 90.f}, 46,
                 Color{0.86f, 0.82f, 1.f, 1.f}, false);
}

}  // namespace

void HomeScene::Build(Scene& scene) {
    // The application's set-up first: encrypted storage is on before anything reads the store.
    scene.Create("FirstSceneController")->AddComponent<FirstSceneController>();
    scene.Create("HomeController")->AddComponent<HomeController>();
    // The shared templates go in first, as this call supplies the controller whose slots
    // HomeDialogs fills.
    DialogController* dialogs = DialogTemplates::Install(scene);
    HomeDialogs::Install(*dialogs);

    GameObject* canvas = scene.Create("HomeCanvas");
    auto* backdrop = canvas->AddComponent<UiImage>();
    backdrop->sprite = TitleArt::Backdrop();
    backdrop->size = kCanvas;
    backdrop->raycastTarget = false;
    backdrop->sortOrder = -100;
    // A wider or taller window shows more of the backdrop, never bars; everything on it stays centred.
    auto* fit = canvas->AddComponent<CanvasRefiner>();
    fit->isFullScreen = true;
    fit->keepProportions = true;
    Title(scene, canvas);

    Button* play = UiKit::TextButton(scene, canvas, "Play", "home.play", {0.f, 260.f}, {600.f, 200.f},
                                     UiKit::Style::Primary);
    auto* goPlay = play->gameObject()->AddComponent<ButtonPlay>();
    goPlay->button = play;
    goPlay->gotoScene = SceneNames::MAP;

    Button* settings = UiKit::TextButton(scene, canvas, "Settings", "home.settings", {-210.f, 540.f},
                                         {380.f, 140.f}, UiKit::Style::Secondary);
    // The button only carries a dialog type; the template it leads to is the one
    // HomeDialogs::Install stored under that type.
    auto* openSettings = settings->gameObject()->AddComponent<ButtonOpenDialog>();
    openSettings->button = settings;
    openSettings->dialogType = DialogType::Settings;

    Button* quit = UiKit::TextButton(scene, canvas, "Quit", "home.quit", {210.f, 540.f}, {380.f, 140.f},
                                     UiKit::Style::Danger);
    auto* openQuit = quit->gameObject()->AddComponent<ButtonOpenDialog>();
    openQuit->button = quit;
    openQuit->dialogType = DialogType::QuitGame;
}

}  // namespace lumo
