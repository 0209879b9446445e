/*
 * Drives chain controllers through their waves in fixed time steps and checks what is spawned,
 * when, and how the end of a track is reported. Wave tests fill the shared level record first,
 * then create a controller, which picks the settings up as it starts, and run frames until a
 * counter or flag such as ballSpawned or completeSpawning shows the wanted moment. Balls are then
 * moved, changed or destroyed by hand to reach cases that are rare in play. Colour counts, the run
 * of equal colours and the random seed are static state shared between controllers, so loops over
 * cases reset or reseed what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "chain/ControllerFixture.h"
#include "chain/GameState.h"
#include "platform/Time.h"
#include "progress/Utils.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

class ChainControllerTest : public ControllerTest {};

TEST_F(ChainControllerTest, StartSetsUpTheLevelAndSendsTheTraceBallFirst) {
    GameObject* quadHolder = scene().Create("placeholder quad");
    quadHolder->tag = "Quad";
    GameObject* pathsHolder = scene().Create("placeholder paths");
    pathsHolder->tag = "Paths";
    record->quad = Named("levelQuad");
    record->paths = Prefab::Make("levelPaths", [](Scene& s) {
        GameObject* o = s.Create("levelPaths");
        o->tag = "Paths";
        o->AddComponent<PathNodes>("main", std::vector<glm::vec3>{{0, 0, 0}, {3, 0, 0}, {6, 0, 0}});
        o->AddComponent<Paths>();
        return o;
    });
    record->speed = 0.8f;
    record->attacks = {Listed("1")};
    int setUps = 0;
    // The hook is static and must be set before the first frame, because the controller calls it
    // while starting. It has to receive the record itself, which the address comparison proves.
    SphereController::shooterSetUp() = [&](const Attacks& a) {
        EXPECT_EQ(&a, record.get());
        ++setUps;
    };
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> quadRef(quadHolder), pathsRef(pathsHolder);
    SphereController* c = Controller();
    Frames(1);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(c->defaultSpeed, 0.8f);
    EXPECT_FALSE(quadRef);
    EXPECT_FALSE(pathsRef);
    EXPECT_EQ(Live("levelQuad"), 1);
    ASSERT_TRUE(Paths::instance);
    EXPECT_EQ(Paths::instance->gameObject()->name, "levelPaths");
    // The path is 6 units long, so 25 points leave 24 gaps averaging 0.25 units.
    EXPECT_EQ(c->waypoints().size(), 25u);

    // The trace ball comes at 0.5 s, runs on its own at its template's speed and is not counted.
    ASSERT_TRUE(RunUntil([&] { return scene().Find("ball9_0") != nullptr; }, 1.f));
    EXPECT_NEAR(Time::time(), 0.5f, 2 * kStep);
    Sphere* trace = scene().Find("ball9_0")->GetComponent<Sphere>();
    EXPECT_EQ(trace->controller.get(), c);
    EXPECT_TRUE(c->spheres.empty());
    Ref<Sphere> traceRef(trace);
    ASSERT_TRUE(RunUntil([&] { return !traceRef; }, 1.f));  // 6 units at 12 per second
    // The trace ball has run the whole path and vanished, yet it does not count as a ball lost to
    // the hole.
    EXPECT_EQ(main->numBallFallHoles, 0);
    // The first wave follows 3 s after the trace.
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned > 0; }, 4.f));
    EXPECT_NEAR(Time::time(), 3.5f, 2 * kStep);
}

TEST_F(ChainControllerTest, TheSecondTracksFirstWaveStartsFourToSevenSecondsLater) {
    record->numPaths = 2;
    record->attacks = {Listed("1 2")};
    std::set<int> extraDelays;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        SphereController* first = Controller(0);
        SphereController* second = Controller(1);
        const float start = Time::time() + kStep;  // they start on the next frame
        // Minus one means not seen yet. The loop ends at the second track's first ball, so if that
        // came before the first track's, firstAt would stay -1 and the check after the loop would
        // fail.
        float firstAt = -1, secondAt = -1;
        // The latest second wave is due at 3.5 + 7 = 10.5 s; 720 frames, which is 12 s at 60
        // frames a second, leave room for it.
        for (int f = 0; f < 12 * 60 && secondAt < 0; ++f) {
            engine.Step(kStep);
            if (firstAt < 0 && first->ballSpawned > 0) firstAt = Time::time() - start;
            if (secondAt < 0 && second->ballSpawned > 0) secondAt = Time::time() - start;
        }
        EXPECT_NEAR(firstAt, 3.5f, 2 * kStep);
        const float extra = secondAt - firstAt;
        // The extra delay is a whole number of seconds. Rounding recovers it from a time that is
        // exact only to a step or two, and the check below bounds the error.
        const int whole = int(std::lround(extra));
        EXPECT_NEAR(extra, float(whole), 2 * kStep);
        EXPECT_GE(whole, 4);
        EXPECT_LE(whole, 7);
        extraDelays.insert(whole);
        scene().Destroy(first->gameObject());
        scene().Destroy(second->gameObject());
        Frames(1);
    }
    EXPECT_EQ(extraDelays, (std::set<int>{4, 5, 6, 7}));  // drawn, both ends included
}

TEST_F(ChainControllerTest, ARandomWaveIsAHeadItsBallsAndAClosingPusher) {
    struct Case {
        const char* name;
        int from, to, hidden, black, convat;
        std::set<size_t> sizes;  // balls including the pusher
        int specials;            // hidden + black + target balls expected
    };
    // The head keeps a normal colour and takes no special. With 3 balls, 5 hidden and 1 black
    // asked for, only 2 places are left, so 2 specials are expected. A range of 2 to 4 gives sizes
    // 3, 4 and 5 once the pusher is added.
    const Case cases[] = {
        {"one ball", 1, 1, 0, 0, 0, {2}, 0},
        {"ten with specials", 10, 10, 2, 1, 1, {11}, 4},
        {"more specials than places", 3, 3, 5, 1, 0, {4}, 2},
        {"a range", 2, 4, 0, 0, 0, {3, 4, 5}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        record->attacks = {RandomWave(k.from, k.to, k.hidden, k.black, k.convat)};
        // Gathered over all 20 seeds and compared as a whole set, so each size of a range must
        // turn up at least once and no other size may.
        std::set<size_t> sizes;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::Seed(seed);
            SphereController* c = Controller();
            ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 20.f));
            const std::vector<Sphere*> balls = Balls(c);
            sizes.insert(balls.size());
            ASSERT_GE(balls.size(), 2u);
            EXPECT_EQ(balls.back()->type, Type::Pusher);
            EXPECT_TRUE(Korvane::Utils::IsNormalBall(int(balls.front()->type)));
            int specials = 0;
            for (size_t i = 0; i < balls.size(); ++i) {
                const Type t = balls[i]->type;
                if (t == Type::Hidden || t == Type::Black || t == Type::Convat) ++specials;
                // An unbroken line of leaders means the wave came in as one segment.
                if (i > 0) EXPECT_EQ(balls[i]->leader(), balls[i - 1]) << i;
                if (t == Type::Hidden) EXPECT_TRUE(Korvane::Utils::IsNormalBall(int(balls[i]->hiddenType)));
            }
            EXPECT_EQ(specials, k.specials);
            EXPECT_EQ(c->ballSpawned, int(balls.size()));
            EXPECT_EQ(c->listPushers.size(), 1u);
            scene().Destroy(c->gameObject());
            Frames(1);
        }
        EXPECT_EQ(sizes, k.sizes);
    }
}

TEST_F(ChainControllerTest, AListedWaveMakesItsTokensInOrderThenThePusher) {
    // Seven tokens and the pusher make 8 balls. As the checks below read them, n is a normal
    // colour, h a hidden ball, i2 and ni1 normal balls with 2 and 1 ice layers, and 2p1 a normal
    // ball with 1 protect layer.
    record->attacks = {Listed("1 1 n h i2 ni1 2p1")};
    SphereController* c = Controller();
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned > 0; }, 5.f));
    // The slow-down of the wave is counted from its first ball.
    EXPECT_NEAR(c->endSlowDownTime, Time::time() + c->GetSlowDownTime(), 1e-4f);
    // Only one ball is in at this moment, so the chain counts as short and gets the long
    // slow-down.
    EXPECT_EQ(c->GetSlowDownTime(), Sphere::SLOWDOWN_TIME_LONG);
    ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 20.f));
    const std::vector<Sphere*> balls = Balls(c);
    ASSERT_EQ(balls.size(), 8u);
    auto normal = [](Sphere* b) { return Korvane::Utils::IsNormalBall(int(b->type)); };
    EXPECT_EQ(balls[0]->type, Type::Sphere1);
    EXPECT_EQ(balls[1]->type, Type::Sphere1);
    EXPECT_TRUE(normal(balls[2]));
    EXPECT_EQ(balls[3]->type, Type::Hidden);
    EXPECT_TRUE(normal(balls[4]));
    EXPECT_EQ(balls[4]->iceLayer, 2);
    EXPECT_TRUE(normal(balls[5]));
    EXPECT_EQ(balls[5]->iceLayer, 1);
    EXPECT_TRUE(normal(balls[6]));
    EXPECT_EQ(balls[6]->protectLayer, 1);
    EXPECT_EQ(balls[7]->type, Type::Pusher);
    for (size_t i = 1; i < balls.size(); ++i) EXPECT_EQ(balls[i]->leader(), balls[i - 1]) << i;
    Frames(2);
    EXPECT_TRUE(balls[4]->iceCover);  // covers come with the layers
    EXPECT_TRUE(balls[6]->protectCover);
}

TEST_F(ChainControllerTest, AnEntryFarEnoughAheadStartsANewSegment) {
    record->attacks = {Listed("1 2 3")};
    SphereController* c = Controller();
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned == 1; }, 5.f));
    Sphere* head = c->spheres[0].get();
    // Carried far in at once: the next ball leads its own segment.
    head->transform().SetPosition({3.f, 0, 0});
    // Set together with the position, so that the ball's place and its index along the path agree.
    head->pathIndex = 3;
    Frames(1);
    ASSERT_EQ(c->spheres.size(), 2u);
    EXPECT_TRUE(c->spheres[1]->isHeader());
    // Then the third follows it once it is half a ball in.
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned >= 3; }, 2.f));
    EXPECT_EQ(c->spheres[2]->leader(), c->spheres[1].get());
}

TEST_F(ChainControllerTest, TheColourDrawNeverRepeatsMoreThanMaxSameBalls) {
    struct Case {
        int colors;
        int maxSame;
        int coef;
    };
    // A huge weight for the repeat makes every run as long as the cap allows.
    const Case cases[] = {{5, 4, 200},    {5, 1, 100000}, {5, 3, 100000},
                          {3, 2, 100000}, {2, 3, 500},    {4, 2, 300}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.colors << " colours, at most " << k.maxSame);
        SetColors(k.colors);
        record->maxSameBalls = k.maxSame;
        record->sameBallCoef = k.coef;
        // The static run count survives from one case to the next; left alone, it would carry the
        // last case's run into this one's cap.
        SphereController::sameSpheres() = 0;
        int previous = -1, run = 0, longest = 0;
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            const int c = SphereController::GetNormalRandom();
            ASSERT_GE(c, 0);
            ASSERT_LT(c, k.colors);
            seen.insert(c);
            // Draws of 2, 2, 2, 0 give runs of 1, 2, 3, 1 and so a longest of 3.
            run = c == previous ? run + 1 : 1;
            previous = c;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, k.maxSame);
        // Only the huge weights make a run up to the cap practically certain in 3000 draws; for
        // smaller ones the cap is just an upper bound.
        if (k.coef >= 100000) EXPECT_EQ(longest, k.maxSame);
        EXPECT_EQ(int(seen.size()), k.colors);
    }
}

TEST_F(ChainControllerTest, ColourCountsFollowTheBallsInPlayAndFeedTheShooter) {
    using Counts = std::map<Type, int>;
    auto counts = [] {
        Counts out;
        for (const SphereType& t : SphereController::currentTypes()) out[t.type] = t.number;
        return out;
    };
    auto count = [](const Counts& m, Type t) {
        auto it = m.find(t);
        return it == m.end() ? 0 : it->second;
    };
    record->attacks = {Listed("1 1 2 h 4")};
    SphereController* c = Controller();
    ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 20.f));
    std::vector<Sphere*> balls = Balls(c);
    Sphere* hidden = balls[3];
    const Type secret = hidden->hiddenType;
    Counts expected{{Type::Sphere1, 2}, {Type::Sphere2, 1}, {Type::Sphere4, 1}};
    // The hidden ball's colour is random: it may add to a colour already listed or, through the
    // map's zero default, open a new entry. The pusher is not counted.
    expected[secret] += 1;
    EXPECT_EQ(counts(), expected);

    SphereController::ChangeSphereType(balls[4], Type::Sphere1);  // 4 -> 1
    expected[Type::Sphere4] -= 1;
    expected[Type::Sphere1] += 1;
    SphereController::ChangeSphereType(balls[2], Type::Bomb);  // no longer a colour
    expected[Type::Sphere2] -= 1;
    SphereController::RevealHiddenSphere(hidden);  // counted as its colour all along
    EXPECT_EQ(hidden->type, secret);
    // A colour that has run out has no entry in currentTypes, so zero entries must go before
    // comparing. With a secret of Sphere3, the counts end as three Sphere1 and one Sphere3. Erase
    // returns the next iterator, since the erased one is no longer valid.
    for (auto it = expected.begin(); it != expected.end();) it = it->second == 0 ? expected.erase(it) : ++it;
    EXPECT_EQ(counts(), expected);

    // The shooter is given only colours still on the track.
    std::set<Type> present, given;
    for (const auto& [t, n] : expected) present.insert(t);
    for (int i = 0; i < 200; ++i) {
        Sphere* s = SphereController::Spawn(std::nullopt);
        given.insert(s->type);
        scene().Destroy(s->gameObject());
    }
    EXPECT_EQ(given, present);

    // A joining shot is counted when inserted and uncounted when it goes.
    Sphere* shot = SphereController::Spawn(Type::Sphere3);
    c->Insert(shot, 1);
    // Compared with the old count plus one, not with 1, because the hidden ball may itself be a
    // Sphere3.
    EXPECT_EQ(count(counts(), Type::Sphere3), count(expected, Type::Sphere3) + 1);
    Sphere* hiddenShot = SphereController::Spawn(Type::Hidden);
    c->Insert(hiddenShot, 1);
    const Counts withShots = counts();
    hiddenShot->MyDestroy();
    shot->MyDestroy();
    EXPECT_EQ(counts(), expected);
    EXPECT_NE(withShots, expected);

    // Balls returns its own vector of pointers, so the loop is not disturbed when a destroyed ball
    // leaves the controller's list.
    for (Sphere* b : Balls(c)) b->MyDestroy();
    EXPECT_TRUE(SphereController::currentTypes().empty());
    EXPECT_TRUE(c->listPushers.empty());
}

TEST_F(ChainControllerTest, BoostersAndColourChangersGoToEveryNthBallUpToTheirLimit) {
    struct Case {
        const char* name;
        int boosterMax, boosterEvery;
        float boosterChance;
        int changerMax, changerEvery;
        float changerChance;
        std::vector<int> boosters;  // 1-based spawn numbers
        std::vector<int> changers;
    };
    // The wave has 8 listed balls and a pusher. Every third ball would be 3, 6 and 9, but a limit
    // of two stops at 6; every fourth would be 4 and 8, but a limit of one stops at 4.
    const Case cases[] = {
        {"every third, two at most", 2, 3, 1.f, 0, 15, 0.1f, {3, 6}, {}},
        {"never by chance", 3, 1, 0.f, 2, 1, 0.f, {}, {}},
        {"changers every fourth", 0, 0, 0.f, 1, 4, 1.f, {}, {4}},
        {"both on one ball", 1, 2, 1.f, 1, 2, 1.f, {2}, {2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        record->numberBoosterMax = k.boosterMax;
        record->minBallBetween2Booster = k.boosterEvery;
        record->chanceSpawnBooster = k.boosterChance;
        record->numberChangeColorBallMax = k.changerMax;
        record->minBallBetween2ColorBall = k.changerEvery;
        record->chanceSpawnChangeColorBall = k.changerChance;
        record->attacks = {Listed("1 2 3 4 5 1 2 3")};
        SphereController* c = Controller();
        ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 20.f));
        const std::vector<Sphere*> balls = Balls(c);
        std::vector<int> boosters;
        for (size_t i = 0; i < balls.size(); ++i)
            if (balls[i]->isBallHasBooster) boosters.push_back(int(i) + 1);
        EXPECT_EQ(boosters, k.boosters);
        EXPECT_EQ(c->boosterCounter, int(k.boosters.size()));
        // Colour changers are checked by number, not by place: their case lists feed this count
        // and the marker total below, where a ball with both kinds accounts for two markers.
        EXPECT_EQ(c->changeColorBallCounter, int(k.changers.size()));
        // Each marker rides on its ball and goes with it.
        std::vector<BoosterFollower*> markers = scene().FindObjectsOfType<BoosterFollower>();
        EXPECT_EQ(markers.size(), k.boosters.size() + k.changers.size());
        for (BoosterFollower* m : markers) {
            ASSERT_TRUE(m->target);
            EXPECT_EQ(m->transform().position(), m->target->transform().position());
            Sphere* b = m->target->GetComponent<Sphere>();
            EXPECT_EQ(m->image->sprite, m->sprite[size_t(b->ballBoosterType)]);
        }
        for (Sphere* b : balls) b->MyDestroy();
        Frames(2);
        EXPECT_TRUE(scene().FindObjectsOfType<BoosterFollower>().empty());
        scene().Destroy(c->gameObject());
        Frames(1);
    }
}

TEST_F(ChainControllerTest, ATrackIsReportedClearedOnlyAfterItsLastWave) {
    record->attacks = {Listed("1"), Listed("2", 3.f)};
    SphereController* c = Controller();
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned == 2; }, 6.f));  // the ball and its pusher
    for (Sphere* b : Balls(c)) b->Explode(b);
    EXPECT_TRUE(c->spheres.empty());
    // With the second wave still to come, an empty track is not yet a cleared one.
    EXPECT_FALSE(c->completeSpawning);
    EXPECT_TRUE(main->clearedTracks.empty());
    // An emptied chain cuts the next wave's delay short: 0.2 s, then 1 s.
    const float emptied = Time::time();
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned > 2; }, 3.f));
    EXPECT_NEAR(Time::time() - emptied, 1.2f, 3 * kStep);
    ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 2.f));
    EXPECT_TRUE(main->clearedTracks.empty());

    // The last ball goes half way along: bonuses from it to the hole, each 2 units along the track
    // from the one before.
    Sphere* last = c->spheres[0].get();
    last->transform().SetPosition({13.5f, 0, 0});
    last->pathIndex = 13;
    // The pusher goes first, so that exploding the last ball is what empties the track and sets
    // off the report at that ball's position.
    c->spheres[1]->MyDestroy();
    const float cleared = Time::time();
    last->Explode(last);
    ASSERT_EQ(main->clearedTracks.size(), 1u);
    EXPECT_EQ(main->clearedTracks[0].track, 0);
    std::vector<float> bonusX;
    // This gives 13.5, 15.5 and so on to 27.5, which is 8 bonuses. They appear 0.2 s apart, the
    // last at 1.6 s, and the level's complete time is 1 s after that, 2.6 s from clearing.
    for (float x = 13.5f; x <= 29.f; x += 2.f) bonusX.push_back(x);
    EXPECT_NEAR(main->completeTime, cleared + 1.f + 0.2f * float(bonusX.size()), 1e-4f);
    RunFor(0.2f * float(bonusX.size()) + 0.1f);
    ASSERT_EQ(main->bonuses.size(), bonusX.size());
    for (size_t i = 0; i < bonusX.size(); ++i) {
        EXPECT_NEAR(main->bonuses[i].position.x, bonusX[i], 1e-4f) << i;
        EXPECT_EQ(main->bonuses[i].bonusScore, 1000);
        EXPECT_NEAR(main->bonuses[i].time - cleared, 0.2f * float(i + 1), 2 * kStep) << i;
    }
    RunFor(1.f);
    // Another second has passed without a second report of the same track.
    EXPECT_EQ(main->clearedTracks.size(), 1u);
}

TEST_F(ChainControllerTest, ATrackClearedWhileItsLastWaveComesInIsStillReported) {
    // One ball: its head, then the pusher once the head is half a ball in. Gone before that, the
    // wave ends with nothing left to be destroyed.
    record->attacks = {RandomWave(1, 1)};
    SphereController* c = Controller();
    ASSERT_TRUE(RunUntil([&] { return c->ballSpawned == 1; }, 5.f));
    c->spheres[0]->Explode(c->spheres[0].get());
    EXPECT_TRUE(main->clearedTracks.empty());
    ASSERT_TRUE(RunUntil([&] { return c->completeSpawning; }, 1.f));
    // The pusher did not come once its head was gone, so the report below arises from the wave
    // ending and not from a ball being destroyed.
    EXPECT_EQ(c->ballSpawned, 1);
    ASSERT_EQ(main->clearedTracks.size(), 1u);
    EXPECT_TRUE(main->bonuses.empty());
}

TEST_F(ChainControllerTest, TheSlowDownIsLongerForShortChainsAndHalvedOnTwoTracks) {
    struct Case {
        int tracks;
        int balls;
        float seconds;
    };
    // The change comes between 9 and 10 balls, where 7 s drops to 5 s. Two tracks halve either
    // value, to 3.5 s and 2.5 s.
    const Case cases[] = {{1, 0, 7.f}, {1, 9, 7.f}, {1, 10, 5.f}, {2, 3, 3.5f}, {2, 12, 2.5f}};
    for (const Case& k : cases) {
        record->numPaths = k.tracks;
        // Emptied first, so that balls of the case before do not add to this chain's length.
        chain->spheres.clear();
        for (int i = 0; i < k.balls; ++i) Ball(float(i) * 0.52f);
        EXPECT_EQ(chain->GetSlowDownTime(), k.seconds) << k.tracks << " tracks, " << k.balls << " balls";
    }
}

}  // namespace
}  // namespace lumo::test
