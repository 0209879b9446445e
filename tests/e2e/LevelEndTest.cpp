#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RunProcess.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/RectF.h"
#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/CompleteDialog.h"
#include "screens/DialogController.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// The value of " name=" in a result line, or "" without one.
std::string Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// The result line the game prints for an autoplayed level and seed.
std::string ResultLine(int level, int seed) {
    const ProcessResult r =
        RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) +
                   " --headless --autoplay --level " + std::to_string(level) + " --seed " +
                   std::to_string(seed) + " 2>/dev/null; }");
    const size_t at = r.output.find("autoplay level=");
    if (r.exitCode != 0 || at == std::string::npos) return {};
    return r.output.substr(at, r.output.find('\n', at) - at);
}

// Level 1 autoplayed in the real loop ends on the level-end dialog, which shows the numbers of the
// game's result line for the same seed (its score only once the last bonus has landed), and its
// next button, pressed like a mouse would, starts level 2.
TEST(LevelEndTest, AnAutoplayedLevelEndsOnTheDialogOfItsResultLineAndNextStartsTheNextLevel) {
    const std::string line = ResultLine(1, 1);
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(Field(line, "result"), "won") << line;

    ScopedPrefs prefs;
    Random::Seed(1);
    auto engine = OpenLevelScene(1);
    engine->GetOrAddSystem<AutoPlayer>();
    CompleteDialog* end = nullptr;
    bool endedWithPointsInFlight = false;
    for (int frame = 0; frame < 60 * 600 && !end; ++frame) {
        engine->Step(1.f / 60.f);
        MainController* mc = MainController::instance.get();
        ASSERT_NE(mc, nullptr);
        if (mc->status == MainController::Status::Completed && mc->PointsInFlight() > 0)
            endedWithPointsInFlight = true;
        if (DialogController* dialogs = DialogController::instance.get())
            end = dynamic_cast<CompleteDialog*>(dialogs->current());
    }
    ASSERT_NE(end, nullptr) << "the level ends on the level-end dialog";
    EXPECT_TRUE(endedWithPointsInFlight) << "bonus points were flying when the level ended";
    EXPECT_TRUE(end->isWin);
    EXPECT_EQ(std::to_string(end->score), Field(line, "score")) << line;
    EXPECT_EQ(std::to_string(end->numStars), Field(line, "stars")) << line;
    EXPECT_EQ(end->score, ScoreNumber::instance->number()) << "the counter behind ends on it too";

    for (int frame = 0; frame < 180; ++frame) engine->Step(1.f / 60.f);  // stars and count-up
    EXPECT_EQ(end->scoreText->text, Field(line, "score"));
    Button* next = end->nextButton.get();
    ASSERT_TRUE(next && next->gameObject()->activeInHierarchy());
    const RectF r = next->element()->ScreenRect();
    const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    engine->input().PushPointerDown(at);
    engine->Step(1.f / 60.f);
    engine->input().PushPointerUp(at);
    for (int frame = 0; frame < 3; ++frame) engine->Step(1.f / 60.f);

    EXPECT_EQ(LevelController::GetCurrentLevel(), 2);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    EXPECT_EQ(std::to_string(LevelController::GetNumStar(1, -1)), Field(line, "stars"));
    MainController* mc = MainController::instance.get();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->level, 2) << "the scene was rebuilt for the next level";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

}  // namespace
}  // namespace lumo::test
