/*
 * Plays level 1 through the real scenes with the autoplayer until the level-end dialog is up, then
 * feeds two taps on its next button straight into the engine's input. Two weak references carry
 * the proof: one to the old level's controller, which empties when that level is torn down, and
 * one to its successor, which must stay filled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/RectF.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "util/Random.h"
#include "util/ScreenFader.h"

namespace lumo::test {
namespace {

constexpr float kStep = 1.f / 60.f;

// The game's own scenes: a level played to its end, then the level-end dialog's next button tapped
// twice in quick succession. The level goes on through one fade, and the next level is built once.
TEST(SceneFadeTest, ADoubleTapOnTheLevelEndGoesOnOnceThroughTheFade) {
    ScopedPrefs prefs;
    Random::Seed(1);
    LevelController::SetCurrentLevel(1);
    auto engine = std::make_unique<Engine>();
    GameScenes::Register(*engine, LaunchOptions{});
    engine->LoadSceneNow(SceneNames::LEVEL);
    engine->GetOrAddSystem<AutoPlayer>();
    CompleteDialog* end = nullptr;
    // Stops on the first dialog that is a CompleteDialog; the cast gives null for other kinds, so
    // the loop runs on past them. The limit is ten minutes of game time.
    for (int frame = 0; frame < 60 * 600 && !end; ++frame) {
        engine->Step(kStep);
        if (DialogController* dialogs = DialogController::instance.get())
            end = dynamic_cast<CompleteDialog*>(dialogs->current());
    }
    Ref<MainController> first(MainController::instance.get());
    ASSERT_TRUE(end && first && first->status == MainController::Status::Completed);
    ASSERT_TRUE(first->isWin) << "the autoplayer wins level 1 with seed 1";
    for (int frame = 0; frame < 30; ++frame) engine->Step(kStep);  // the dialog has popped in
    const RectF button = end->nextButton->element()->ScreenRect();
    const glm::vec2 at{button.x + button.w / 2, button.y + button.h / 2};

    ScreenFader* fader = ScreenFader::instance.get();
    ASSERT_NE(fader, nullptr);
    // Press and release go in separate steps, so a tap lasts two frames. With the four frames
    // between, the second press comes six frames (0.1 s) after the first.
    auto tap = [&] {
        engine->input().PushPointerDown(at);
        engine->Step(kStep);
        engine->input().PushPointerUp(at);
        engine->Step(kStep);
    };
    tap();
    EXPECT_TRUE(fader->fading());
    EXPECT_TRUE(first) << "the level stays up while the screen darkens";
    for (int frame = 0; frame < 4; ++frame) engine->Step(kStep);
    tap();

    Ref<MainController> next;
    for (int frame = 0; frame < 60 && !next; ++frame) {
        engine->Step(kStep);
        // Until the old level is gone, the instance could still be its controller, so it is taken
        // as the new one only after that.
        if (!first) next = Ref<MainController>(MainController::instance.get());
    }
    ASSERT_TRUE(next) << "the next level was built";
    EXPECT_TRUE(fader->fading()) << "and fades in";
    for (int frame = 0; frame < 120; ++frame) engine->Step(kStep);
    EXPECT_FALSE(fader->fading());
    ASSERT_TRUE(next) << "built once: the second tap did not change the scene again";
    EXPECT_EQ(next->level, 2);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 2);
    engine.reset();
}

}  // namespace
}  // namespace lumo::test
