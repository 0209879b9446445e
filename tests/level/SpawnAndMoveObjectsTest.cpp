#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Coin.h"
#include "level/FlightSpark.h"
#include "level/MonoUtils.h"
#include "level/MoveCompleteHandler.h"
#include "level/SpawnAndMoveObjects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"
#include "util/CUtils.h"

namespace lumo::test {
namespace {

// Notes where and when each copy arrived.
struct Arrivals {
    std::vector<glm::vec3> at;
    std::vector<float> when;
};

class ArrivalProbe : public Component, public MoveCompleteHandler {
public:
    explicit ArrivalProbe(Arrivals* log) : log_(log) {}
    void OnMoveComplete() override {
        log_->at.push_back(transform().position());
        log_->when.push_back(Time::time());
    }

private:
    Arrivals* log_;
};

class SpawnAndMoveObjectsTest : public EngineTest {
protected:
    Arrivals arrivals;
    SpawnAndMoveObjects* flight = nullptr;
    Component* caller = nullptr;  // whose timeline the flight runs on

    void SetUp() override {
        caller = scene().Create("caller")->AddComponent<Component>();
        flight = scene().Create("flight")->AddComponent<SpawnAndMoveObjects>();
        Arrivals* log = &arrivals;
        flight->objectTemplate = Prefab::Make("copy", [log](Scene& s) {
            GameObject* o = s.Create("copy");
            o->AddComponent<ArrivalProbe>(log);
            return o;
        });
        flight->tweenArgs.speed = 10.f;
    }
    int Live(const std::string& name) {
        int n = 0;
        for (auto& o : scene().objects())
            if (!o->IsDestroyed() && o->name == name) ++n;
        return n;
    }
};

// Copies leave gapTime apart from the first way point, each arrives at the last one and is told so,
// and the sequence waits gapTime after the last copy too; with no copies it ends at once.
TEST_F(SpawnAndMoveObjectsTest, CopiesLeaveGapTimeApartAndArriveAtTheLastPoint) {
    struct Case {
        int quality;
        float gap;
    } cases[] = {{0, 0.5f}, {1, 0.5f}, {3, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        arrivals = {};
        flight->quality = c.quality;
        flight->gapTime = c.gap;
        flight->SetWaypoints({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});  // a path of about 3 units: 0.3 s
        const float start = Time::time();
        const uint64_t id = caller->StartCoroutine(flight->DoTask());
        EXPECT_EQ(Live("copy"), c.quality > 0 ? 1 : 0) << "the first copy leaves at once";
        if (c.quality > 0) {
            bool atStart = false;
            for (auto& o : scene().objects())
                if (o->name == "copy" && !o->IsDestroyed())
                    atStart = CUtils::EqualVector3(o->transform().position(), {0, 0, 0});
            EXPECT_TRUE(atStart);
        }
        EXPECT_EQ(caller->IsCoroutineRunning(id), c.quality > 0);
        for (int k = 1; k < c.quality; ++k) {
            RunFor(c.gap);
            EXPECT_EQ(Live("copy"), k + 1) << "copy " << k << " leaves " << k << " gaps after the first";
        }
        RunFor(c.quality > 0 ? c.gap - 2 * kStep : 0.f);
        EXPECT_EQ(caller->IsCoroutineRunning(id), c.quality > 0) << "it waits a gap after the last copy";
        RunFor(3 * kStep + 1.f);
        EXPECT_FALSE(caller->IsCoroutineRunning(id));
        ASSERT_EQ(arrivals.at.size(), size_t(c.quality));
        for (size_t i = 0; i < arrivals.at.size(); ++i) {
            EXPECT_TRUE(CUtils::EqualVector3(arrivals.at[i], {2, 0, 0}));
            EXPECT_NEAR(arrivals.when[i] - start, float(i) * c.gap + 0.3f, 0.1f);
        }
        for (auto& o : scene().objects())
            if (o->name == "copy") scene().Destroy(o.get());
        Frames(1);
    }
}

// A second flight asked for while the first is on its way keeps its own points; so does the first.
TEST_F(SpawnAndMoveObjectsTest, AFlightKeepsThePointsItStartedWith) {
    flight->quality = 2;
    flight->gapTime = 0.5f;
    flight->SetWaypoints({{0, 0, 0}, {1, 0, 0}});
    caller->StartCoroutine(flight->DoTask());
    flight->SetWaypoints({{0, 5, 0}, {0, 6, 0}});
    caller->StartCoroutine(flight->DoTask());
    scene().Destroy(flight->gameObject());  // the flights go on without it
    RunFor(1.5f);
    ASSERT_EQ(arrivals.at.size(), 4u);
    int first = 0, second = 0;
    for (glm::vec3 p : arrivals.at) {
        first += CUtils::EqualVector3(p, {1, 0, 0});
        second += CUtils::EqualVector3(p, {0, 6, 0});
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

// With no way points the markers of `path` are read when the flight starts; with neither, nothing
// is sent.
TEST_F(SpawnAndMoveObjectsTest, WayPointsComeFromThePathMarkersWhenNotSet) {
    flight->quality = 1;
    caller->StartCoroutine(flight->DoTask());
    EXPECT_EQ(Live("copy"), 0);
    GameObject* a = scene().Create("a");
    GameObject* b = scene().Create("b");
    a->transform().SetPosition({-1, 2, 0});
    b->transform().SetPosition({1, 2, 0});
    flight->path = {a, b};
    caller->StartCoroutine(flight->DoTask());
    EXPECT_EQ(flight->waypoints.size(), 2u);
    RunFor(0.5f);
    ASSERT_EQ(arrivals.at.size(), 1u);
    EXPECT_TRUE(CUtils::EqualVector3(arrivals.at[0], {1, 2, 0}));
}

// Coins and bonus sparks go when they arrive.
TEST_F(SpawnAndMoveObjectsTest, CoinsAndSparksRemoveThemselvesOnArrival) {
    for (const std::string name : {"coin", "spark"}) {
        SCOPED_TRACE(name);
        flight->objectTemplate = Prefab::Make(name, [name](Scene& s) {
            GameObject* o = s.Create(name);
            if (name == "coin")
                o->AddComponent<Coin>();
            else
                o->AddComponent<FlightSpark>();
            return o;
        });
        flight->quality = 2;
        flight->gapTime = 0.f;
        flight->SetWaypoints({{0, 0, 0}, {3, 0, 0}});  // 0.3 s at 10 units a second
        caller->StartCoroutine(flight->DoTask());
        Frames(2);
        EXPECT_EQ(Live(name), 2);
        RunFor(0.2f);
        EXPECT_EQ(Live(name), 2) << "still on the way";
        RunFor(0.2f);
        EXPECT_EQ(Live(name), 0);
    }
}

// A coin item's coins fly just in front of the field, from the item by the bent middle point to the
// coin marker; with no coin flight in the scene nothing is sent.
TEST_F(SpawnAndMoveObjectsTest, CoinsFlyFromTheItemToTheCoinMarker) {
    auto* registry = scene().Create("registry")->AddComponent<MonoUtils>();
    registry->coinMoveTarget = {4, 8, 0};
    registry->SendCoins({4, 0, 0});
    EXPECT_EQ(Live("copy"), 0);
    registry->coinFlight = flight;
    flight->quality = 3;
    flight->gapTime = 0.1f;
    registry->SendCoins({4, 0, 0});
    const std::vector<glm::vec3> expected = {{4, 0, -1}, {3.5f, 4, -1}, {4, 8, -1}};
    ASSERT_EQ(flight->waypoints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(CUtils::EqualVector3(flight->waypoints[i], expected[i])) << i;
    RunFor(2.f);
    ASSERT_EQ(arrivals.at.size(), 3u);
    for (glm::vec3 p : arrivals.at) EXPECT_TRUE(CUtils::EqualVector3(p, {4, 8, -1}));
}

// The middle point of a curved flight is bent half a unit to the side nearer the field's middle;
// when both sides are as near, the second (bent by -0.5) is taken.
TEST(FlightMiddlePointTest, BendsTowardsTheMiddleAndTakesTheSecondOnATie) {
    struct Case {
        const char* name;
        glm::vec3 from, to, expected;
    } cases[] = {
        // Side vector of a flight up the right edge points left (-y, x): +0.5 goes inwards.
        {"up the right side", {4, -2, 0}, {4, 6, 0}, {3.5f, 2, 0}},
        {"up the left side", {-4, -2, 0}, {-4, 6, 0}, {-3.5f, 2, 0}},
        {"along the top to the left", {3, 8, 0}, {-3, 8, 0}, {0, 7.5f, 0}},
        {"through the middle: a tie", {0, -2, 0}, {0, 2, 0}, {0.5f, 0, 0}},
        {"no way to go", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 m = SpawnAndMoveObjects::MiddlePoint(c.from, c.to);
        EXPECT_TRUE(CUtils::EqualVector3(m, c.expected)) << m.x << ", " << m.y << ", " << m.z;
    }
}

}  // namespace
}  // namespace lumo::test
