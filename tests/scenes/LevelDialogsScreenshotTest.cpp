/*
 * Opens the pause menu and both level ends over a running level, once for each shipped language,
 * and checks them by pixels read back from an off-screen backend as well as by their texts.
 * Drawing stays off except in Render, which draws one frame and keeps it in the fixture. The tests
 * read their pixels from that last frame, so Render has to come before any look at the picture.
 * When a test fails, the same frame is saved as a picture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "level/MainController.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "screens/PauseDialog.h"
#include "services/Localization.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace lumo::test {
namespace {

// The level's dialogs drawn off-screen over a level in play, in every shipped language: what the
// player sees of the pause menu, a won level (its stars lit) and a lost one (no star at all).
class LevelDialogsScreenshotTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;
    RenderSystem* render = nullptr;
    OffscreenBackend* off = nullptr;
    ImagePtr frame;
    std::string shot;

    void SetUp() override {
        render = &engine.GetOrAddSystem<RenderSystem>();
        off = render->SetBackend(std::make_unique<OffscreenBackend>());
        // The level runs for two seconds here and the dialogs for hundreds of frames more, none of
        // which needs a picture.
        render->SetDrawing(false);  // only the frames looked at are drawn
        ASSERT_TRUE(off->ok());
        const nlohmann::json record{
            {"speed", 0.5},
            {"colors", 4},
            {"paths", {{{"name", "Middle"}, {"nodes", {{-5.0, 5.5}, {4.6, 5.5}, {4.6, 1.5}, {-4.6, 1.5}}}}}},
            {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4"}}}}};
        WriteBytes(records.File("Level_1.json"), record.dump());
        WriteBytes(records.File("Level_2.json"), record.dump());
        LevelScene::recordsFolder = records.path();
        LevelController::SetCurrentLevel(1);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        RunFor(2.f);
    }
    void TearDown() override {
        // The frame is still null if setup failed before the first Render, and then there is
        // nothing to save.
        if (HasFailure() && frame) {
            const std::string path = ::testing::TempDir() + "level_dialog_" + shot + ".png";
            if (ImageFile::SavePng(*frame, path)) std::printf("frame kept in %s\n", path.c_str());
        }
        LevelScene::recordsFolder.clear();
        Localization::Reset();
    }
    // Drawing is switched on for a single frame, which also moves the game on by that frame. The
    // name is stored first, so a picture saved after a failure tells which step it shows.
    void Render(const std::string& name) {
        shot = name;
        render->SetDrawing(true);
        Frames(1);
        render->SetDrawing(false);
        frame = off->ReadPixels();
        ASSERT_TRUE(frame);
    }
    // Takes the pixel at the middle of the element, which falls inside the body of a star.
    Color At(const Ref<GameObject>& o) const {
        const RectF r = o->GetComponent<UiElement>()->ScreenRect();
        return frame->GetPixel(int(r.x + r.w / 2), int(r.y + r.h / 2));
    }
    // The low blue is what tells gold from white or pale grey, which can pass the red and green
    // limits too.
    static bool Gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.5f; }
};

TEST_F(LevelDialogsScreenshotTest, ThePauseMenuAndBothLevelEndsShowTheirLooks) {
    for (const std::string& code : Localization::Languages()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Localization::SetLanguage(code));
        DialogController* dialogs = DialogController::instance.get();
        ASSERT_NE(dialogs, nullptr);

        Render("field_" + code);
        // Keeps the picture of the bare field before the next Render replaces the frame; the
        // menu's buttons are compared with it.
        const ImagePtr field = frame;
        PauseDialog::Open(false);
        auto* pause = dynamic_cast<PauseDialog*>(dialogs->current());
        ASSERT_NE(pause, nullptr);
        Frames(30);
        Render("pause_" + code);
        EXPECT_EQ(pause->title->text, Localization::Text("pause.title"));
        for (Button* b : {pause->noButton.get(), pause->yesButton.get(), pause->replayButton.get()}) {
            const RectF r = b->element()->ScreenRect();
            // Twelve pixels in from the left edge at half height, a spot on the button's face. If
            // it has the same colour as the bare field, the button was not drawn.
            const int x = int(r.x + 12), y = int(r.y + r.h / 2);  // beside the label
            EXPECT_NE(frame->GetPixel(x, y), field->GetPixel(x, y)) << b->gameObject()->name << " is drawn";
        }

        struct End {
            bool won;
            int stars;
            // The lost level is also opened with 2 stars and must light none, so the result
            // outweighs the star count.
            int lit;  // stars drawn gold
        } ends[] = {{true, 2, 2}, {false, 2, 0}};
        for (const End& e : ends) {
            // The first end opens while the pause menu is still up, and the single dialog left
            // shows that it replaced the menu.
            CompleteDialog* end = CompleteDialog::Open(e.won, e.stars, 12345);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(dialogs->dialogs().size(), 1u) << "it took the menu's place";
            Frames(180);
            Render(std::string(e.won ? "won_" : "lost_") + code);
            int lit = 0;
            for (const Ref<GameObject>& s : end->stars) lit += Gold(At(s));
            EXPECT_EQ(lit, e.lit) << e.won;
            EXPECT_EQ(end->scoreText->text, "12345");
            // Closed and given 30 frames to go, so that the next end, or the next language's field
            // picture, starts without this dialog.
            end->Close();
            Frames(30);
        }
    }
}

}  // namespace
}  // namespace lumo::test
