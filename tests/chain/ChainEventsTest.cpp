#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/ChainContext.h"
#include "chain/MatchFixture.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;

// The chain's events as the level hears them: which are raised, in what order, with what.
class ChainEventsTest : public MatchTest {
protected:
    std::vector<std::string> heard;
    std::vector<Subscription> held;

    // Records every event of the context from now on (after the level's own listeners).
    void Listen() {
        ChainEvents& e = context->events;
        held.push_back(e.runBurst.Subscribe([this](const ChainEvents::RunBurst& r) {
            heard.push_back("burst " + std::to_string(r.balls.size()));
        }));
        held.push_back(e.boosterBurst.Subscribe([this](const ChainEvents::BoosterBurst& b) {
            heard.push_back("booster " + std::to_string(int(b.booster)));
        }));
        held.push_back(e.pointsScored.Subscribe([this](const ChainEvents::PointsScored& p) {
            heard.push_back("points " + std::to_string(p.points));
        }));
        held.push_back(e.runExploded.Subscribe([this](const ChainEvents::RunExploded& r) {
            heard.push_back("run " + std::to_string(r.balls.size()) + " " + std::to_string(r.score));
        }));
        held.push_back(e.segmentStopped.Subscribe(
            [this](const ChainEvents::SegmentStopped&) { heard.push_back("stopped"); }));
        held.push_back(e.segmentRollingBack.Subscribe(
            [this](const ChainEvents::SegmentRollingBack&) { heard.push_back("rolling back"); }));
        held.push_back(e.ballFell.Subscribe(
            [this](const ChainEvents::BallFell& f) { heard.push_back("fell " + std::to_string(f.track)); }));
        held.push_back(e.shotLanded.Subscribe([this](const ChainEvents::ShotLanded& s) {
            heard.push_back("landed " + std::to_string(s.track));
        }));
    }
};

// The order is the one the level's listeners were called in before they listened: the shooter's
// colours, the booster, the score, the run (large-run effect, boss, compliments, items), then the
// gap the run left: the front G stops and, its colour matching across the gap, rolls back 0.3 s
// later; the rear G, last on the track and clear of the entry, stops.
TEST_F(ChainEventsTest, AnExplodingRunIsToldInTheOrderTheLevelHasAlwaysHeardIt) {
    std::vector<Sphere*> balls = Chain("GRRRG");
    balls[2]->isBallHasBooster = true;
    balls[2]->ballBoosterType = BallBoosterType::Backward;
    const glm::vec3 middle = balls[2]->transform().position();
    Listen();
    glm::vec3 place{-1.f};
    held.push_back(context->events.runExploded.Subscribe(
        [&place](const ChainEvents::RunExploded& r) { place = r.place; }));
    chain->OnListSpheresChanged(balls[2], 3);
    RunFor(0.4f);
    const int points = SphereController::RunScore(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"burst 3", "booster 4", "points " + std::to_string(points),
                                               "run 3 " + std::to_string(points), "stopped", "stopped",
                                               "rolling back"}));
    EXPECT_EQ(place, middle);
    // The level's listeners got it.
    EXPECT_EQ(score->number(), points);
    ASSERT_EQ(main->itemOffers.size(), 1u);
    EXPECT_EQ(main->itemOffers[0].middle, middle);
    EXPECT_TRUE(main->IsInvoking("DoBackwardActionCo")) << "the backward booster reached the controller";
    main->CancelInvoke();
}

TEST_F(ChainEventsTest, AShotThatReachesTheChainAndABallThatFallsAreTold) {
    std::vector<Sphere*> balls = Chain("RGB");
    Listen();
    // A shot straight down onto the middle ball, touching it on the next step.
    GameObject* o = scene().Create("shot");
    o->tag = "Sphere";
    o->AddComponent<CircleCollider>(Sphere::RADIUS);
    Sphere* shot = o->AddComponent<Sphere>();
    shot->type = Type::Sphere4;
    shot->flyingDirection = {0, -1, 0};
    o->transform().SetPosition(balls[1]->transform().position() + glm::vec3(0, 0.5f + 0.1f, 0));
    shot->Fly();
    Step();
    balls[0]->isFallingHole = true;
    balls[0]->MyDestroy();
    EXPECT_EQ(heard, (std::vector<std::string>{"landed 0", "fell 0"}));
    ASSERT_EQ(main->falls.size(), 1u);
    EXPECT_EQ(main->falls[0].track, 0);
}

// Destroyed in the level's teardown after the context: it raises what it can.
class TeardownRaiser : public Component {
public:
    ChainContext* context = nullptr;
    Ref<Sphere> ball;
    std::vector<Sphere*> run;
    void OnDestroy() override {
        context->events.ballFell.Raise({nullptr, -1});
        context->events.runExploded.Raise({run, 1, glm::vec3(0.f)});
        if (Sphere* b = ball.Raw()) {
            b->isFallingHole = true;
            b->MyDestroy();
        }
    }
};

// Bad input: events raised while the context is being torn down, and chain code that runs with no
// context, reach nobody and crash nothing.
TEST_F(ChainEventsTest, EventsRaisedWhileTheContextIsTornDownReachNobody) {
    std::vector<Sphere*> balls = Chain("RGB");
    int calls = 0;
    Subscription counter =
        context->events.ballFell.Subscribe([&calls](const ChainEvents::BallFell&) { ++calls; });
    auto* raiser = scene().Create("raiser")->AddComponent<TeardownRaiser>();
    raiser->context = context;
    raiser->ball = balls[0];
    raiser->run = {balls[1]};
    // The level goes: the context first (as the level scene builds it first), then the rest.
    scene().Destroy(context->gameObject());
    scene().Destroy(raiser->gameObject());
    scene().Destroy(main->gameObject());
    Frames(1);
    EXPECT_EQ(ChainContext::Current(), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(counter.empty());
    // Chain code after this point would find no context and stop (see ChainContext): the level's
    // balls go with it, so nothing of the chain runs on.
}

}  // namespace
}  // namespace lumo::test
