#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "chain/GameState.h"
#include "chain/MatchFixture.h"
#include "chain/PlayToken.h"
#include "level/MonoUtils.h"
#include "platform/Time.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// The registry's bomb rain over a chain that stands still. Its bombs are plain markers here: what
// a falling bomb does on landing belongs to its template.
class BombRainTest : public MatchTest {
protected:
    struct Drop {
        float time;
        Ref<GameObject> bomb;
        std::optional<glm::vec3> landedAt;
    };
    std::vector<Drop> drops;

    void SetUp() override {
        MatchTest::SetUp();
        monoUtils->rainBomb = Named("rainBomb");
    }
    // One frame; a bomb that appeared in it is noted, and where each one came down once its fall is
    // over (it falls for 0.7 s).
    void Watch() {
        Step();
        for (auto& o : scene().objects()) {
            if (o->IsDestroyed() || o->name != "rainBomb") continue;
            bool known = false;
            for (const Drop& d : drops) known = known || d.bomb.Is(o.get());
            if (!known) drops.push_back({Time::time(), o.get(), std::nullopt});
        }
        for (Drop& d : drops)
            if (!d.landedAt && d.bomb && Time::time() - d.time > 0.75f)
                d.landedAt = d.bomb->transform().position();
    }
};

// Six bombs, at least 0.6 s apart, none while something else runs; the rain then ends 0.6 s after
// the last. With one chain of three balls they fall on its first two.
TEST_F(BombRainTest, SixBombsFallOnTheFrontOfTheChain) {
    Random::Seed(3);
    std::vector<Sphere*> balls = Chain("RGB");
    monoUtils->StartCoroutine(monoUtils->RainBomb());
    EXPECT_EQ(monoUtils->numDroppingBomb, 1);
    float busyFrom = -1, busyTo = -1;
    PlayToken shot;
    for (int i = 0; i < 60 * 8; ++i) {
        // A shot in flight for a second after the second drop holds the rain.
        if (drops.size() == 2 && busyFrom < 0) {
            busyFrom = Time::time();
            shot = PlayToken(GameState::State::Flying);
        }
        if (busyFrom >= 0 && busyTo < 0 && Time::time() - busyFrom >= 1.f) {
            busyTo = Time::time();
            shot.Release();
        }
        Watch();
    }
    ASSERT_EQ(drops.size(), 6u);
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_GE(drops[i].time - drops[i - 1].time, 0.6f - 1e-4f) << i;
    for (const Drop& d : drops) {
        EXPECT_FALSE(d.time > busyFrom + 1e-4f && d.time <= busyTo) << "a drop while a shot flies";
        ASSERT_TRUE(d.landedAt);
        const bool onFirstTwo = glm::distance(*d.landedAt, balls[0]->transform().position()) < 1e-4f ||
                                glm::distance(*d.landedAt, balls[1]->transform().position()) < 1e-4f;
        EXPECT_TRUE(onFirstTwo) << d.landedAt->x;
    }
    EXPECT_EQ(monoUtils->numDroppingBomb, 0);
}

// A rain with no ball left on any chain ends after 0.6 s without dropping anything.
TEST_F(BombRainTest, ARainWithNoBallsEndsQuietly) {
    monoUtils->StartCoroutine(monoUtils->RainBomb());
    RunFor(0.55f);
    EXPECT_EQ(monoUtils->numDroppingBomb, 1);
    for (int i = 0; i < 10; ++i) Watch();
    EXPECT_EQ(monoUtils->numDroppingBomb, 0);
    EXPECT_TRUE(drops.empty());
}

int FlyingTokens() {
    int n = 0;
    for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
    return n;
}

// Each bomb of the rain flies on a token of its own: however it goes mid-fall, it gives back that
// one, once, and the shot in the air keeps its own.
TEST_F(BombRainTest, ABombThatGoesMidFallGivesBackOnlyItsOwnToken) {
    monoUtils->rainBomb = Prefab::Make("rainBomb", [](Scene& s) {
        GameObject* o = s.Create("rainBomb");
        o->tag = "Sphere";
        o->AddComponent<CircleCollider>(Sphere::RADIUS);
        o->AddComponent<Sphere>()->type = Sphere::Type::Bomb;
        return o;
    });
    struct Case {
        const char* what;
        std::function<void(Sphere&)> during;
    };
    const Case cases[] = {
        {"destroyed", [](Sphere&) {}},
        {"its flight ended, then destroyed", [](Sphere& b) { b.EndFlight(); }},
        {"removed by the chain rules", [](Sphere& b) { b.MyDestroy(); }},
    };
    Chain("RGB");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameState::Init();
        drops.clear();
        monoUtils->StopAllCoroutines();
        monoUtils->StartCoroutine(monoUtils->RainBomb());
        for (int i = 0; i < 60 && drops.empty(); ++i) Watch();  // the first drop comes 0.6 s in
        ASSERT_EQ(drops.size(), 1u);
        Sphere* bomb = drops[0].bomb->GetComponent<Sphere>();
        ASSERT_TRUE(bomb->holdsFlight());
        // A shot fired while the bomb falls.
        GameObject* o = scene().Create("shot");
        o->transform().SetPosition({-10.f, 10.f, 0.f});
        Sphere* shot = o->AddComponent<Sphere>();
        shot->flyingDirection = {0.f, 1.f, 0.f};
        shot->Fly();
        EXPECT_EQ(FlyingTokens(), 2);
        Step();  // mid-fall
        k.during(*bomb);
        scene().Destroy(drops[0].bomb.get());
        Step(2);
        EXPECT_FALSE(drops[0].bomb);
        EXPECT_EQ(FlyingTokens(), 1);
        EXPECT_TRUE(shot->holdsFlight());
        scene().Destroy(o);
        Step();
        EXPECT_TRUE(GameState::IsNormal());
    }
}

}  // namespace
}  // namespace lumo::test
