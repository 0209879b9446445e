/*
 * Checks the list of running activities behind GameState, which starts with Normal and gains one
 * entry for each PlayToken taken. The first test plays short scripts of taking and giving back,
 * then compares the list, order included, and the queries that read it. The second edits the list
 * by hand to pin down what counts as normal when the Normal entry is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chain/GameState.h"
#include "chain/PlayToken.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {
namespace {

using S = GameState::State;

// One step of a case: take a token of `state`, or give back the first one still held.
struct Step {
    bool take;
    S state;
};
constexpr Step Take(S s) {
    return {true, s};
}
constexpr Step GiveBack(S s) {
    return {false, s};
}

TEST(GameStateTest, TokensFormAMultisetAndGivingBackTwiceDoesNothing) {
    // Declared before any token so that it is destroyed after them; the play state belongs to this
    // context.
    TestChainContext context;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The whole list expected after the last step, oldest entry first.
        std::vector<S> states;
        bool normal;
    };
    // In "the first occurrence goes" the list grows to Normal, Flying, Joining, Flying; giving
    // back one Flying removes the earlier entry and leaves Normal, Joining, Flying.
    const Case cases[] = {
        {"level start", {}, {S::Normal}, true},
        {"a shot flies", {Take(S::Flying)}, {S::Normal, S::Flying}, false},
        {"the shot ends", {Take(S::Flying), GiveBack(S::Flying)}, {S::Normal}, true},
        {"given back twice", {Take(S::Flying), GiveBack(S::Flying), GiveBack(S::Flying)}, {S::Normal}, true},
        {"one occurrence per token",
         {Take(S::Backwarding), Take(S::Backwarding), GiveBack(S::Backwarding)},
         {S::Normal, S::Backwarding},
         false},
        {"the first occurrence goes",
         {Take(S::Flying), Take(S::Joining), Take(S::Flying), GiveBack(S::Flying)},
         {S::Normal, S::Joining, S::Flying},
         false},
        {"every token",
         {Take(S::Flying), Take(S::Joining), Take(S::Reversing), Take(S::ReplacingPusher),
          Take(S::Backwarding)},
         {S::Normal, S::Flying, S::Joining, S::Reversing, S::ReplacingPusher, S::Backwarding},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameState::states().push_back(S::Joining);  // left over from an earlier level: Init starts afresh
        GameState::Init();
        std::vector<PlayToken> held;
        held.reserve(k.steps.size());
        for (const Step& step : k.steps) {
            if (step.take) {
                held.emplace_back(step.state);
                continue;
            }
            // Released tokens stay in the vector but no longer match, so a second GiveBack of the
            // same state finds nothing and leaves the list as it is.
            auto t = std::find_if(held.begin(), held.end(),
                                  [&](const PlayToken& h) { return h.held() && h.state() == step.state; });
            if (t != held.end()) t->Release();
        }
        EXPECT_EQ(GameState::states(), k.states);
        EXPECT_EQ(GameState::IsNormal(), k.normal);
        EXPECT_EQ(GameState::GetLastState(), k.states.back());
        // The expected answers follow from the row's list, so a new row needs no extra columns for
        // them.
        auto has = [&](S s) { return std::find(k.states.begin(), k.states.end(), s) != k.states.end(); };
        EXPECT_EQ(GameState::IsJoining(), has(S::Joining));
        EXPECT_EQ(GameState::IsReversing(), has(S::Reversing));
        EXPECT_EQ(GameState::IsReplacingPusher(), has(S::ReplacingPusher));
        EXPECT_EQ(GameState::IsBackwarding(), has(S::Backwarding));
        for (PlayToken& t : held) t.Release();
    }
}

TEST(GameStateTest, NormalMeansOnlyTheNormalToken) {
    TestChainContext context;
    // With an empty list the two queries part ways: IsNormal wants the Normal entry itself, while
    // GetLastState falls back to Normal.
    GameState::states().clear();
    EXPECT_FALSE(GameState::IsNormal());
    EXPECT_EQ(GameState::GetLastState(), S::Normal);
    GameState::Init();
    PlayToken shot(S::Flying);
    std::vector<S>& list = GameState::states();
    list.erase(std::find(list.begin(), list.end(), S::Normal));  // the base token gone: something still runs
    EXPECT_FALSE(GameState::IsNormal());
    // Removes only the Flying entry and leaves the list empty; Normal comes back with Init, not
    // with the last release.
    shot.Release();
    EXPECT_FALSE(GameState::IsNormal());
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());
}

}  // namespace
}  // namespace lumo::test
