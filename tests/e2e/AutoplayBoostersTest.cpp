#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "app/LevelResultLine.h"
#include "chain/ChainContext.h"
#include "chain/ChainEvents.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "progress/Utils.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

constexpr float kStep = 1.f / 60.f;

// The track left from the nearest chain front to its hole, as the autoplayer sees it.
float FrontToHole() {
    AutoPlayer eyes;
    ShotPlanner::View view;
    if (!eyes.Look(view)) return 1e9f;
    float nearest = 1e9f;
    for (const auto& chain : view.chains)
        if (!chain.balls.empty()) nearest = std::min(nearest, chain.balls.front().toHole);
    return nearest;
}

// Level 1 rolls with nobody at the cannon until its chain is near the hole; then the autoplayer takes
// over. With boosters it presses one straight away, spent from the stock; told to leave them alone it
// spends none, and leaves the ultimate too (charged full beforehand).
TEST(AutoplayBoostersTest, AChainNearTheHoleCallsForABooster) {
    for (bool boosters : {true, false}) {
        SCOPED_TRACE(boosters ? "with boosters" : "without");
        ScopedPrefs prefs;
        Random::Seed(1);
        auto engine = OpenLevelScene(1);
        int frame = 0;
        for (; frame < 60 * 120; ++frame) {
            engine->Step(kStep);
            if (frame % 10 == 0 && FrontToHole() < AutoPlayer::NEAR_HOLE - 0.5f) break;
        }
        ASSERT_LT(FrontToHole(), AutoPlayer::NEAR_HOLE) << "after " << frame << " frames";
        MainController* mc = MainController::instance.get();
        ASSERT_TRUE(mc && mc->status == MainController::Status::Playing);
        MainController::a = boosters ? 0 : 100000;  // without boosters, a charged ultimate stays unused
        std::vector<int> stock;
        for (int id = 0; id < 5; ++id) stock.push_back(Korvane::Utils::GetBoosterNumber(id));

        std::vector<int> used;
        Subscription heard = ChainContext::Events()->boosterUsed.Subscribe(
            [&](const ChainEvents::BoosterUsed& b) { used.push_back(b.booster); });
        AutoPlayer& player = engine->GetOrAddSystem<AutoPlayer>();
        player.useBoosters = boosters;
        for (int k = 0; k < 90; ++k) engine->Step(kStep);
        if (boosters) {
            ASSERT_EQ(used.size(), 1u) << "one booster, then one every few seconds at most";
            ASSERT_TRUE(used[0] >= 0 && used[0] < 5) << used[0];
            stock[size_t(used[0])] -= 1;  // spent from the stock
        } else {
            EXPECT_TRUE(used.empty());
            EXPECT_GT(player.shots(), 0) << "it plays on";
        }
        for (int id = 0; id < 5; ++id)
            EXPECT_EQ(Korvane::Utils::GetBoosterNumber(id), stock[size_t(id)]) << id;
    }
    MainController::a = 0;
}

// Standard output only: the game's log lines go to standard error.
ProcessResult Lumo(const std::string& args) {
    return RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + Quote(LUMO_BINARY) +
                      " " + args + " 2>/dev/null; }");
}

// The result line keeps its fields in their order and adds the boosters spent and the items taken at
// its end; --no-boosters plays the same level without spending any.
TEST(AutoplayBoostersTest, TheLineCountsBoostersAndItemsAndNoBoostersSpendsNone) {
    const std::regex line(
        R"(^autoplay level=3 seed=3 result=(won|lost) score=\d+ stars=\d+ shots=\d+ seconds=\d+\.\d{3} )"
        R"(holes=\d+ bonus=\d+ boosters=(\d+) items=(\d+)\n$)");
    std::smatch with, without;
    const ProcessResult a = Lumo("--headless --autoplay --level 3 --seed 3");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_TRUE(std::regex_match(a.output, with, line)) << a.output;
    EXPECT_GT(std::stoi(with[2]), 0) << a.output;
    const ProcessResult b = Lumo("--headless --autoplay --level 3 --seed 3 --no-boosters");
    ASSERT_EQ(b.exitCode, 0) << b.output;
    ASSERT_TRUE(std::regex_match(b.output, without, line)) << b.output;
    EXPECT_EQ(without[2], "0") << b.output;

    // Without the autoplayer it means nothing: refused, with the reason.
    const ProcessResult c = RunProcess("{ env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                                       Quote(LUMO_BINARY) + " --headless --level 1 --no-boosters; }");
    EXPECT_NE(c.exitCode, 0);
    EXPECT_NE(c.output.find("--no-boosters"), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("--autoplay"), std::string::npos) << c.output;
    EXPECT_EQ(c.output.find("result="), std::string::npos) << c.output;
}

// The line's counts are what the level told: each booster spent and each item taken, once.
TEST(AutoplayBoostersTest, TheLineCountsWhatTheLevelTold) {
    ScopedPrefs prefs;
    Random::Seed(1);
    auto engine = OpenLevelScene(1);
    auto& line =
        static_cast<LevelResultLine&>(engine->AddSystem(std::make_unique<LevelResultLine>("play", 1)));
    std::string printed;
    line.beforePrint = [&](const LevelResultLine::Result& r) { printed = line.Line(r); };
    engine->Step(kStep);
    ChainEvents* events = ChainContext::Events();
    ASSERT_TRUE(events);
    for (int booster : {4, 5, 0}) events->boosterUsed.Raise({booster});
    events->itemTaken.Raise({2, glm::vec3(0.f)});
    engine->Step(kStep);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(line.PrintNow());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.ends_with(" holes=0 bonus=0 boosters=3 items=1")) << printed;
}

}  // namespace
}  // namespace lumo::test
