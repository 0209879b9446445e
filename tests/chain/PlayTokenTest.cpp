#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "chain/ChainFixture.h"
#include "chain/GameState.h"
#include "chain/PlayToken.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "platform/Component.h"
#include "record/Const.h"

namespace lumo::test {
namespace {

using S = GameState::State;

int Count(S s) {
    const std::vector<S>& list = GameState::states();
    return int(std::count(list.begin(), list.end(), s));
}

// Something that started an activity and holds its token.
class Holder : public Component {
public:
    PlayToken token;
};

class PlayTokenTest : public ChainTest {};

// However the activity ends, its holder gives back exactly its own token, once; another
// activity's token of the same kind stays.
TEST_F(PlayTokenTest, AHolderGivesBackItsOwnTokenOnceHoweverItEnds) {
    struct Case {
        const char* what;
        std::function<void(Holder&)> during;
    };
    const Case cases[] = {
        {"the holder goes mid-activity", [](Holder&) {}},
        {"ended, then the holder goes", [](Holder& h) { h.token.Release(); }},
        {"ended twice", [](Holder& h) { h.token.Release(), h.token.Release(); }},
        {"handed to another holder that goes", [](Holder& h) { PlayToken moved = std::move(h.token); }},
        {"replaced by a new one of its kind", [](Holder& h) { h.token = PlayToken(S::Reversing); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameState::Init();
        PlayToken other(S::Reversing);  // another activity of the same kind
        GameObject* o = scene().Create("holder");
        Holder* h = o->AddComponent<Holder>();
        h->token = PlayToken(S::Reversing);
        EXPECT_TRUE(h->token.held());
        EXPECT_EQ(Count(S::Reversing), 2);
        k.during(*h);
        scene().Destroy(o);
        Frames(1);
        EXPECT_EQ(Count(S::Reversing), 1);
        EXPECT_TRUE(other.held());
        other.Release();
        EXPECT_TRUE(GameState::IsNormal());
    }
}

// A ball that goes while it slides into the chain gives its Joining token back: the shooter is not
// held up for the rest of the level.
TEST_F(PlayTokenTest, AJoiningBallThatGoesMidSlideGivesItsTokenBack) {
    GameState::Init();
    Sphere* ball = Ball(1.f);
    ball->BeginJoining();
    EXPECT_TRUE(GameState::IsJoining());
    ball->MyDestroy();
    Frames(2);
    EXPECT_FALSE(GameState::IsJoining());
    EXPECT_TRUE(GameState::IsNormal());
}

// A backward roll's token is held by its wait: it goes when the roll ends.
TEST_F(PlayTokenTest, ABackwardRollGivesItsTokenBackWhenItEnds) {
    GameState::Init();
    SphereController::Backward();
    EXPECT_TRUE(GameState::IsBackwarding());
    RunFor(Const::BACKWARD_TIME + 0.1f);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_TRUE(GameState::IsNormal());
}

// The play state belongs to its level: a token of a level that is gone gives nothing back to the
// next level, which starts with a play state of its own.
TEST_F(PlayTokenTest, ThePlayStateOfOneLevelIsGoneInTheNext) {
    GameState::Init();
    PlayToken leftOver(S::Flying);
    const uint64_t first = ChainContext::Get().serial();
    scene().Unload();
    ASSERT_EQ(ChainContext::Current(), nullptr);

    AddLevelContext(scene());
    ASSERT_NE(ChainContext::Get().serial(), first);
    EXPECT_TRUE(GameState::states().empty()) << "nothing of the last level";
    GameState::Init();
    PlayToken shot(S::Flying);
    leftOver.Release();
    EXPECT_EQ(Count(S::Flying), 1) << "the old token takes nothing from the new level";
    shot.Release();
    EXPECT_TRUE(GameState::IsNormal());
}

}  // namespace
}  // namespace lumo::test
