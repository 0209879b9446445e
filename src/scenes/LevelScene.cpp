#include "scenes/LevelScene.h"

#include "art/ArtLayers.h"
#include "art/CoverArt.h"
#include "art/LevelBackdrop.h"
#include "art/TrackView.h"
#include "bosses/BossRegistry.h"
#include "chain/Paths.h"
#include "level/BallShooter.h"
#include "level/HoaBooter.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PathNodes.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/UiImage.h"
#include "scenes/DialogTemplates.h"
#include "scenes/FlowerTemplates.h"
#include "scenes/GuideTips.h"
#include "scenes/LevelArt.h"
#include "scenes/LevelDialogs.h"
#include "scenes/LevelFeedback.h"
#include "scenes/LevelFooter.h"
#include "scenes/LevelPlay.h"
#include "scenes/LevelTemplates.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "screens/LocalizedText.h"
#include "screens/PauseDialog.h"
#include "screens/SaveProblemNotice.h"
#include "ui/Text.h"
#include "util/CUtils.h"
#include "util/Timer.h"

namespace lumo {

std::string LevelScene::returnScene = SceneNames::FIRST;
std::string LevelScene::recordsFolder;

namespace {

// The track object of a level: its node lists, the tracks built from them, and a drawn groove per
// track. A designer's track colour tints the groove's rim.
PrefabPtr TrackObject(const std::vector<Attacks::Track>& tracks) {
    return Prefab::Make("Paths", [tracks](Scene& scene) {
        GameObject* o = scene.Create("Paths");
        o->tag = "Paths";
        for (const Attacks::Track& t : tracks) o->AddComponent<PathNodes>(t.name, t.nodes, t.color);
        auto* paths = o->AddComponent<Paths>();
        for (size_t i = 0; i < tracks.size() && i < paths->waypoints.size(); ++i)
            TrackView::Build(scene, paths->waypoints[i], o, tracks[i].color);
        return o;
    });
}

void ShowLoadError(Scene& scene, const std::string& message) {
    GameObject* panel = scene.Create("LevelError");
    auto* box = panel->AddComponent<UiImage>();
    box->size = {960.f, 760.f};
    box->color = {0.04f, 0.04f, 0.08f, 0.88f};
    box->sortOrder = 100;
    GameObject* title = scene.Create("Title", panel);
    auto* titleBox = title->AddComponent<UiElement>();
    titleBox->size = {900.f, 90.f};
    titleBox->position = {0.f, -300.f};
    auto* titleText = title->AddComponent<Text>("", 50, Color{1.f, 0.78f, 0.35f, 1});
    titleText->bold = true;
    titleText->wrap = false;
    titleText->shrinkToFit = true;
    titleText->minFontSize = 30;
    title->AddComponent<LocalizedText>("level_error.title");
    GameObject* body = scene.Create("Message", panel);
    auto* bodyBox = body->AddComponent<UiElement>();
    bodyBox->size = {900.f, 560.f};
    bodyBox->position = {0.f, 40.f};
    auto* text = body->AddComponent<TextLabel>(message, 30);
    text->wrapWidth = 880;
    Timer::Schedule(panel, LevelScene::MESSAGE_SECONDS, [] { CUtils::LoadScene(LevelScene::returnScene); });
}

}  // namespace

LevelCatalog LevelScene::Catalog() {
    LevelCatalog c;
    c.iceLayers = int(CoverArt::IceLayers().size());
    c.protectLayers = int(CoverArt::ProtectLayers().size());
    for (const std::string& name : LevelBackdrop::Names())
        c.backgrounds[name] = LevelBackdrop::Template(name);
    c.defaultBackground = LevelBackdrop::DEFAULT;
    c.makePaths = TrackObject;
    return c;
}

void LevelScene::Build(Scene& scene) {
    // Every picture of play is painted now, none on first use.
    LevelArt::Paint();
    // First in, so everything the level builds can reach it.
    auto* context = scene.Create("LevelContext")->AddComponent<LevelContext>();
    // The shooter holds its fire (keys too, not only the pointer) while a dialog is open.
    context->isDialogShowing = [] {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs && dialogs->IsDialogShowing();
    };

    GameObject* registryObject = scene.Create("MonoUtils");
    auto* templates = registryObject->AddComponent<MonoUtils>();
    LevelTemplates::Fill(*templates, context->templates);
    FlowerTemplates::Fill(*templates);
    // A shot is used up by a flower seed only once that seed rests.
    context->isFlowerSeedReady = HoaBooter::IsSeedReady;

    GameObject* holder = scene.Create("SphereControllers");
    GameObject* controllerObject = scene.Create("MainController");
    auto* mc = controllerObject->AddComponent<MainController>(SceneNames::LEVEL);
    mc->sphereControllersObject = holder;
    mc->catalog = Catalog();
    mc->recordsFolder = recordsFolder;
    // Each boss registers its builder here as it comes into the game; none has yet.
    mc->bossFactory = std::make_shared<BossRegistry>();
    mc->onLoadFailed = [](const std::string& message) {
        if (!Engine::HasCurrent()) return;
        // No tip over a level that cannot be played; the scene's own field under the message, as
        // the level brings its background only when it loads.
        Scene& current = Engine::Current().scene();
        GuideTips::HideAll(current);
        LevelBackdrop::Template(LevelBackdrop::DEFAULT)->build(current);
        ShowLoadError(current, message);
    };
    mc->onLevelEnd = [](bool won, int stars, int score) { CompleteDialog::Open(won, stars, score); };
    mc->onPauseAsked = [](bool atOnce) { PauseDialog::Open(atOnce); };

    LevelPlay::Build(scene);
    if (MonoUtils* registry = MonoUtils::instance.get()) LevelFeedback::Build(scene, *mc, *registry);
    LevelFooter::Build(scene);
    BallShooter* shooter = BallShooter::instance.get();
    GuideTips::Build(scene, shooter ? shooter->assembly() : nullptr);
    scene.Create("SaveProblemNotice")->AddComponent<SaveProblemNotice>();
    LevelDialogs::BuildPauseButton(scene);
    LevelDialogs::Install(*DialogTemplates::Install(scene));
}

}  // namespace lumo
