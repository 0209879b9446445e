#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {
namespace {

using S = GameState::State;

TEST(GameStateTest, TokensFormAMultisetAndEndingAMissingTokenDoesNothing) {
    TestChainContext context;
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        std::vector<S> states;
        bool normal;
    };
    const Case cases[] = {
        {"level start", {}, {S::Normal}, true},
        {"a shot flies", {GameState::BeginFlying}, {S::Normal, S::Flying}, false},
        {"the shot ends", {GameState::BeginFlying, GameState::EndFlying}, {S::Normal}, true},
        {"ending twice",
         {GameState::BeginFlying, GameState::EndFlying, GameState::EndFlying},
         {S::Normal},
         true},
        {"ending what never began",
         {GameState::EndJoining, GameState::EndReversing, GameState::EndReplacingPusher,
          GameState::EndBackwarding},
         {S::Normal},
         true},
        {"one occurrence per end",
         {GameState::BeginBackwarding, GameState::BeginBackwarding, GameState::EndBackwarding},
         {S::Normal, S::Backwarding},
         false},
        {"the first occurrence goes",
         {GameState::BeginFlying, GameState::BeginJoining, GameState::BeginFlying, GameState::EndFlying},
         {S::Normal, S::Joining, S::Flying},
         false},
        {"every token",
         {GameState::BeginFlying, GameState::BeginJoining, GameState::BeginReversing,
          GameState::BeginReplacingPusher, GameState::BeginBackwarding},
         {S::Normal, S::Flying, S::Joining, S::Reversing, S::ReplacingPusher, S::Backwarding},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::BeginJoining();  // left over from an earlier level: Init starts afresh
        GameState::Init();
        for (auto& step : k.steps) step();
        EXPECT_EQ(GameState::states(), k.states);
        EXPECT_EQ(GameState::IsNormal(), k.normal);
        EXPECT_EQ(GameState::GetLastState(), k.states.back());
        auto has = [&](S s) { return std::find(k.states.begin(), k.states.end(), s) != k.states.end(); };
        EXPECT_EQ(GameState::IsJoining(), has(S::Joining));
        EXPECT_EQ(GameState::IsReversing(), has(S::Reversing));
        EXPECT_EQ(GameState::IsReplacingPusher(), has(S::ReplacingPusher));
        EXPECT_EQ(GameState::IsBackwarding(), has(S::Backwarding));
    }
}

TEST(GameStateTest, NormalMeansOnlyTheNormalToken) {
    TestChainContext context;
    GameState::states().clear();
    EXPECT_FALSE(GameState::IsNormal());
    EXPECT_EQ(GameState::GetLastState(), S::Normal);
    GameState::Init();
    GameState::BeginFlying();
    GameState::End(S::Normal);  // the base token gone: something still runs
    EXPECT_FALSE(GameState::IsNormal());
    GameState::EndFlying();
    EXPECT_FALSE(GameState::IsNormal());
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());
}

}  // namespace
}  // namespace lumo::test
