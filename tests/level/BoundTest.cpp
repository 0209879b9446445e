#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "level/Bound.h"
#include "platform/CircleCollider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/CannonRig.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"
#include "support/ScreenOfSize.h"

namespace lumo::test {
namespace {

class BoundTest : public EngineTest {
protected:
    void SetUp() override {
        AddLevelContext(scene());
        GameState::Init();
        CannonRig::BuildBound(scene());
    }
    // A ball inside the field, in the given state, heading right at 12 units a second when flying.
    Sphere* Ball(Sphere::Status status, float y = 0.f) {
        GameObject* o = scene().Create("ball");
        o->tag = "Sphere";
        o->transform().SetPosition({4.f, y, 0.f});
        o->AddComponent<CircleCollider>(Sphere::RADIUS);
        Sphere* s = o->AddComponent<Sphere>();
        s->status = status;
        s->flyingDirection = {1.f, 0.f, 0.f};
        if (status == Sphere::Status::Flying) s->BeginFlight();
        return s;
    }
    static int Flying() {
        int n = 0;
        for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
        return n;
    }
};

TEST_F(BoundTest, TheFieldReachesTheEdgeTheWindowShows) {
    struct Case {
        glm::ivec2 screen;
        bool goneAfterQuarterSecond;  // 3 units on from x = 4
    } cases[] = {
        {{1080, 1920}, true},  // the edge at 5.4 + 0.4 + 0.26
        {{720, 960}, false},   // a wide window shows up to x = 7.2
    };
    for (const Case& c : cases) {
        ScreenOfSize::On(engine, c.screen);
        Ref<Sphere> shot = Ball(Sphere::Status::Flying);
        RunFor(0.25f);
        EXPECT_EQ(!shot, c.goneAfterQuarterSecond) << c.screen.x;
        if (shot) {
            shot->EndFlight();
            shot->MyDestroy();
        }
        Frames(1);
    }
}

TEST_F(BoundTest, AShotThatLeavesTheFieldIsRemovedWithItsFlight) {
    Ref<Sphere> shot = Ball(Sphere::Status::Flying);
    Ref<Sphere> other = Ball(Sphere::Status::Flying, 2.f);
    other->flyingDirection = {0.f, 0.f, 0.f};  // stays on the field
    EXPECT_EQ(Flying(), 2);
    // 12 units a second: the field edge (5.4 + margin 0.4 + radius 0.26) is 0.15 s away.
    RunFor(0.12f);
    EXPECT_TRUE(shot);
    RunFor(0.1f);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(other);
    EXPECT_EQ(Flying(), 1);
    EXPECT_FALSE(GameState::IsNormal());
}

TEST_F(BoundTest, BallsThatAreNotFlyingAreLeftAlone) {
    for (Sphere::Status st : {Sphere::Status::Moving, Sphere::Status::Preparing, Sphere::Status::Joining}) {
        Ref<Sphere> ball = Ball(st);
        Frames(1);
        ball->transform().SetPosition({20.f, 0.f, 0.f});
        Frames(2);
        EXPECT_TRUE(ball) << int(st);
        scene().Destroy(ball->gameObject());
    }
    // A shot removed by something else on its way out does not end a second flight.
    Ref<Sphere> shot = Ball(Sphere::Status::Flying);
    Ball(Sphere::Status::Flying, 1.f)->flyingDirection = {0.f, 0.f, 0.f};
    Frames(1);
    shot->EndFlight();
    shot->MyDestroy();
    Frames(3);
    EXPECT_EQ(Flying(), 1);
}

}  // namespace
}  // namespace lumo::test
