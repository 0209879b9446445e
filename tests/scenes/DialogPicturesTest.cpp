/*
 * Checks that opening a dialog makes no new pictures, by comparing the painter's running count
 * before and after, and that the pause menu reaches the screen in the frame of the release.
 * OpenLevel runs a level from records written to a temporary folder and OpenHome loads the first
 * scene; both let frames pass before a count is taken, so pictures painted while loading do not
 * enter it. Tap goes through the input queue, and Settle outlasts the dialog's opening before the
 * tests look again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "art/Painter.h"
#include "platform/GameObject.h"
#include "platform/LaunchOptions.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/Dialog.h"
#include "screens/DialogController.h"
#include "screens/PauseDialog.h"
#include "screens/SettingsDialog.h"
#include "services/Localization.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// The dialogs a player opens while a screen is in use find their pictures made while the screen
// loaded: a picture painted on first use is a visible stutter. Presses go through the engine's input.
class DialogPicturesTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;

    void SetUp() override { Localization::Reset(); }
    // Runs before the members are destroyed, so the shared folder setting does not outlive the
    // temporary folder it names.
    void TearDown() override {
        LevelScene::recordsFolder.clear();
        Localization::Reset();
    }

    void OpenLevel() {
        const nlohmann::json record{
            {"speed", 0.5},
            {"colors", 4},
            {"paths", {{{"name", "Middle"}, {"nodes", {{-5.0, 5.5}, {4.6, 5.5}, {4.6, 1.5}, {-4.6, 1.5}}}}}},
            {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4"}}}}};
        WriteBytes(records.File("Level_1.json"), record.dump());
        WriteBytes(records.File("Level_2.json"), record.dump());
        // Files, folder and level number must be in place before LoadSceneNow, which builds the
        // level from them.
        LevelScene::recordsFolder = records.path();
        LevelController::SetCurrentLevel(1);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        RunFor(2.f);
    }
    void OpenHome() {
        GameScenes::Register(engine, LaunchOptions{});
        engine.RegisterScene(SceneNames::MAP, [](Scene&) {});
        engine.LoadSceneNow(SceneNames::FIRST);
        Frames(2);
    }
    // A missing widget fails the test but does not stop it: the caller gets (-1, -1) rather than a
    // null dereference.
    glm::vec2 Middle(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<UiElement>()->ScreenRect().center() : glm::vec2(-1.f);
    }
    // Presses and releases the middle of the named widget, a frame each.
    void Tap(const std::string& name) {
        // Worked out once, so the release lands where the press did even if the widget moves in
        // between.
        const glm::vec2 at = Middle(name);
        engine.input().PushPointerDown(at);
        Frames(1);
        engine.input().PushPointerUp(at);
        Frames(1);
    }
    void Settle() { RunFor(Dialog::SHOWING_SECONDS + 0.3f); }
    Dialog* Current() { return DialogController::instance ? DialogController::instance->current() : nullptr; }
};

TEST_F(DialogPicturesTest, OpeningTheLevelsDialogsPaintsNothing) {
    OpenLevel();
    struct Case {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"pause menu", [&] { Tap("PauseButton"); }},
        {"won level", [] { CompleteDialog::Open(true, 3, 4200); }},
        {"lost level", [] { CompleteDialog::Open(false, 0, 700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = Painter::PicturesMade();
        c.open();
        Settle();
        ASSERT_NE(Current(), nullptr) << "the dialog opened";
        EXPECT_EQ(Painter::PicturesMade(), before);
        // Without this the ASSERT_NE of the next case could be met by the dialog left over from
        // this one.
        Current()->Close();
        Settle();
    }
}

TEST_F(DialogPicturesTest, OpeningTheSettingsPaintsNothing) {
    OpenHome();
    const uint64_t before = Painter::PicturesMade();
    Tap("Settings");
    Settle();
    // dynamic_cast of null is null, so this fails for no dialog as well as for the wrong one.
    ASSERT_NE(dynamic_cast<SettingsDialog*>(Current()), nullptr);
    EXPECT_EQ(Painter::PicturesMade(), before);
}

// Frames, not time: the pause menu is on screen in the frame that handles the release of the press.
TEST_F(DialogPicturesTest, ThePauseMenuIsDrawnInTheFrameOfThePress) {
    auto& render = engine.GetOrAddSystem<RenderSystem>();
    // Set before the level loads, because reading `field` later needs a frame drawn into this
    // backend.
    OffscreenBackend* off = render.SetBackend(std::make_unique<OffscreenBackend>());
    ASSERT_TRUE(off->ok());
    OpenLevel();
    Frames(1);
    const ImagePtr field = off->ReadPixels();
    const glm::vec2 at = Middle("PauseButton");
    engine.input().PushPointerDown(at);
    Frames(1);
    EXPECT_EQ(Current(), nullptr) << "a press alone opens nothing";
    engine.input().PushPointerUp(at);
    Frames(1);
    auto* pause = dynamic_cast<PauseDialog*>(Current());
    ASSERT_NE(pause, nullptr);
    // Somewhere on the panel, away from its labels and buttons, the frame changed.
    const ImagePtr frame = off->ReadPixels();
    const RectF panel = pause->gameObject()->GetComponent<UiElement>()->ScreenRect();
    int changed = 0, looked = 0;
    // Nine points inside the panel: one 200 wide at x = 100 is read at x = 140, 200 and 260. In
    // whole numbers looked / 2 is 4, so at least five must differ.
    for (float fy : {0.3f, 0.5f, 0.7f})
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            const int x = int(panel.x + panel.w * fx), y = int(panel.y + panel.h * fy);
            ++looked;
            changed += frame->GetPixel(x, y) != field->GetPixel(x, y);
        }
    EXPECT_GT(changed, looked / 2) << "the menu shows in that frame";
}

}  // namespace
}  // namespace lumo::test
