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

// A chain that goes while it reverses a segment or while one of its heads replaces a pusher gives
// the token back with it; another activity of the same kind keeps its own.
TEST_F(PlayTokenTest, AChainThatGoesMidActivityGivesItsTokenBack) {
    struct Case {
        const char* what;
        S kind;
        std::function<void(SphereController&, Sphere& front, Sphere& head)> start;
    };
    const Case cases[] = {
        {"a reverse", S::Reversing,
         [](SphereController& c, Sphere& front, Sphere&) { c.Reverse(&front, false); }},
        {"a reverse waiting on an explosion", S::Reversing,
         [](SphereController& c, Sphere& front, Sphere&) { c.Reverse(&front, true); }},
        {"a pusher replacement", S::ReplacingPusher,
         [](SphereController& c, Sphere&, Sphere&) { c.BeginReplacingPusher(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameState::Init();
        PlayToken other(k.kind);  // another activity of the same kind
        GameObject* o = scene().Create("held chain");
        SphereController* c = o->AddComponent<SphereController>();
        c->enabled = false;
        auto ball = [&](float x) {
            GameObject* b = scene().Create("ball", o);
            Sphere* s = b->AddComponent<Sphere>();
            s->controller = c;
            b->transform().SetPosition({x, 0, 0});
            c->spheres.push_back(s);
            return s;
        };
        Sphere* front = ball(3.f);
        Sphere* head = ball(1.f);  // a head behind a gap
        k.start(*c, *front, *head);
        EXPECT_EQ(Count(k.kind), 2);
        scene().Destroy(o);
        Frames(1);
        EXPECT_EQ(Count(k.kind), 1);
        EXPECT_TRUE(other.held());
        other.Release();
        EXPECT_TRUE(GameState::IsNormal());
        RunFor(0.5f);  // nothing of the chain is left to give back a second time
        EXPECT_TRUE(GameState::IsNormal());
    }
}

// A head that replaces a pusher takes the token for its chain, and the ball that ends the
// replacement gives back the chain's: a ball going out later with the same state (an exploding
// ball carries its segment's) takes nothing from an activity that began since.
TEST_F(PlayTokenTest, TheBallThatEndsAReplacementGivesBackItsChainsTokenOnly) {
    GameState::Init();
    Sphere* front = Ball(4.f);
    Sphere* head = Ball(2.f);
    Sphere* outgoing = Ball(1.f);
    outgoing->SetLeader(head);
    head->BeginReplacingPusher(nullptr);
    ASSERT_TRUE(head->replacingPusher);
    EXPECT_EQ(Count(S::ReplacingPusher), 1);
    outgoing->replacingPusher = true;
    head->EndReplacingPusher();
    EXPECT_EQ(Count(S::ReplacingPusher), 0);
    PlayToken elsewhere(S::ReplacingPusher);
    outgoing->MyDestroy();
    head->EndReplacingPusher();
    EXPECT_EQ(Count(S::ReplacingPusher), 1) << "the later replacement keeps its token";
    EXPECT_TRUE(elsewhere.held());
    elsewhere.Release();
    EXPECT_TRUE(GameState::IsNormal());
    front->MyDestroy();
}

// A bomb's flight ends with its blast on the next step: the wait holds the bomb's token, and a
// chain that goes before the step gives it back with the wait.
TEST_F(PlayTokenTest, ABombTouchHoldsTheBombsFlightUntilTheBlast) {
    for (bool chainGoes : {false, true}) {
        SCOPED_TRACE(chainGoes ? "the chain goes first" : "the blast");
        GameState::Init();
        PlayToken shot(S::Flying);  // another shot in the air
        Sphere* touched = Ball(3.f);
        Sphere* bomb = Ball(1.f, Sphere::Type::Bomb, false);
        bomb->BeginFlight();
        EXPECT_EQ(Count(S::Flying), 2);
        chain->OnBombTouchSphere(touched, bomb->HandOverFlight());
        EXPECT_FALSE(bomb->holdsFlight());
        EXPECT_EQ(Count(S::Flying), 2) << "until the next step";
        if (chainGoes) scene().Destroy(chain->gameObject());
        Frames(1);
        EXPECT_EQ(Count(S::Flying), 1);
        EXPECT_TRUE(shot.held());
        if (chainGoes) break;
        touched->MyDestroy();
        bomb->MyDestroy();
        Frames(1);
    }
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
