#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/ScoreNumber.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/UiElement.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"
#include "ui/CProgress.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;

// The level controller as exploding runs meet it, without a level record (it never starts), with the
// score counter and a registry holding the large-burst effect.
class RunHandOffTest : public EngineTest {
protected:
    MainController* main = nullptr;
    ScoreNumber* score = nullptr;
    MonoUtils* registry = nullptr;

    void SetUp() override {
        AddLevelContext(scene());
        GameState::Init();
        MainController::a = 0;
        registry = scene().Create("registry")->AddComponent<MonoUtils>();
        registry->longSameExplosion = Prefab::Make("longSame", [](Scene& s) { return s.Create("longSame"); });
        main = scene().Create("main")->AddComponent<MainController>();
        main->enabled = false;
        score = ScoreNumber::Create(scene());
    }

    // A run of `n` balls of `type`, one unit apart along x from x0.
    std::vector<Sphere*> Run(int n, Type type = Type::Sphere2, float x0 = 0.f) {
        std::vector<Sphere*> balls;
        for (int i = 0; i < n; ++i) {
            GameObject* o = scene().Create("ball");
            o->transform().SetPosition({x0 + float(i), 0, 0});
            Sphere* s = o->AddComponent<Sphere>();
            s->type = type;
            balls.push_back(s);
        }
        return balls;
    }
    // What the chain does per run, in its order.
    void Explode(const std::vector<Sphere*>& run) {
        main->BigExplode(run);
        main->HitBoss2(run);
        main->GiveCompliment(run);
        main->SpawnRandomItem(run);
    }
    int Live(const std::string& name) {
        int n = 0;
        for (auto& o : scene().objects())
            if (!o->IsDestroyed() && o->name == name) ++n;
        return n;
    }
};

// Streaks count runs since the last shot that exploded nothing; long runs and long streaks earn a
// banner and a bonus that is paid when its flight reaches the score counter.
TEST_F(RunHandOffTest, StreaksAndLongRunsEarnComplimentsAndBonuses) {
    struct Shot {
        std::vector<int> runs;  // the sizes of the runs this shot exploded
        std::optional<ComplimentType> banner;
        int bonus;
    };
    using C = ComplimentType;
    const std::vector<Shot> shots = {
        {{3}, std::nullopt, 0},   {{3}, std::nullopt, 0},  {{3}, C::Threehit, 0},
        {{3}, C::Fourhit, 0},     {{3}, C::GoodJob, 500},  {{}, std::nullopt, 0},  // explodes nothing
        {{9}, C::Awesome, 8000},                            // the streak starts again at this shot
        {{6}, C::Welldone, 1000}, {{4, 3}, C::Fourhit, 0},  // a chain reaction counts in the streak: 3, then
                                                            // 4
    };
    int expectedScore = 0;
    int runs = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        main->OnCannonShoot();
        main->compliments.clear();
        for (int n : shots[i].runs) {
            Explode(Run(n, Type::Sphere2, -3.f));
            ++runs;
        }
        Frames(2);
        if (shots[i].banner) {
            ASSERT_FALSE(main->compliments.empty());
            EXPECT_EQ(main->compliments.back().banner, *shots[i].banner);
            EXPECT_EQ(main->compliments.back().bonus, shots[i].bonus);
        } else {
            EXPECT_TRUE(main->compliments.empty());
        }
        // The bonus flies from the run's middle ball to the score counter at 7 units a second.
        if (shots[i].bonus > 0) {
            const float flight =
                glm::distance(glm::vec3(-3.f + float(shots[i].runs[0] / 2), 0, 0), main->scoreMoveTarget) /
                7.f;
            RunFor(flight - 0.1f);
            EXPECT_EQ(score->number(), expectedScore) << "not before it arrives";
            RunFor(0.2f);
            expectedScore += shots[i].bonus;
        }
        EXPECT_EQ(score->number(), expectedScore);
        EXPECT_EQ(MainController::a, 50 * runs);
        RunFor(1.f);
    }
}

// Runs of four or more burst big at their middle; a boss-2 level counts the runs of the boss's colour;
// every run is offered to the field items.
TEST_F(RunHandOffTest, LargeRunsBossRunsAndItemOffers) {
    auto record = std::make_shared<Attacks>();
    BossRecord boss = BossRecord::Of(BossKind::Boss2);
    boss.ballType = Type::Black;
    record->bosses = {BossRecord::Of(BossKind::Boss1), boss};
    main->attacks = record;
    struct Case {
        int n;
        Type type;
        bool big;
        float middleX;
        bool bossHit;
    };
    const Case cases[] = {
        {3, Type::Black, false, 1.f, true},
        {4, Type::Sphere1, true, 1.5f, false},
        {5, Type::Black, true, 2.f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        main->bigExplosions.clear();
        main->boss2Hits.clear();
        main->itemOffers.clear();
        Explode(Run(k.n, k.type));
        ASSERT_EQ(main->bigExplosions.size(), k.big ? 1u : 0u);
        EXPECT_EQ(Live("longSame"), k.big ? 1 : 0);
        if (k.big) EXPECT_FLOAT_EQ(main->bigExplosions[0].middle.x, k.middleX);
        ASSERT_EQ(main->boss2Hits.size(), k.bossHit ? 1u : 0u);
        if (k.bossHit) EXPECT_FLOAT_EQ(main->boss2Hits[0].middle.x, k.middleX);
        ASSERT_EQ(main->itemOffers.size(), 1u);
        EXPECT_EQ(main->itemOffers[0].balls, k.n);
        RunFor(3.1f);
        EXPECT_EQ(Live("longSame"), 0) << "the burst goes after 3 s";
    }
    // A run with one ball of another colour does not hit the boss; nor does any run elsewhere.
    std::vector<Sphere*> mixed = Run(3, Type::Black);
    mixed[1]->type = Type::Sphere4;
    main->boss2Hits.clear();
    Explode(mixed);
    EXPECT_TRUE(main->boss2Hits.empty());
    record->bosses.erase(record->bosses.begin() + 1);
    Explode(Run(3, Type::Black));
    EXPECT_TRUE(main->boss2Hits.empty());
}

TEST_F(RunHandOffTest, ABackwardBoosterRollsTheChainsBackASecondLater) {
    main->DoBackwardAction();
    RunFor(0.95f);
    EXPECT_FALSE(GameState::IsBackwarding());
    RunFor(0.1f);
    EXPECT_TRUE(GameState::IsBackwarding());
}

// The counter shows the score at the top of the screen and moves the score bar on with it.
TEST_F(RunHandOffTest, TheScoreIsShownAndFillsTheScoreBar) {
    auto* bar = scene().Create("bar")->AddComponent<CProgress>();
    bar->maxProgress = 1000;
    bar->targetsPercent = {0.2f, 0.5f};
    main->progress = bar;
    Frames(1);
    auto* label = score->gameObject()->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "0");
    const RectF where = score->gameObject()->GetComponent<UiElement>()->ScreenRect();
    EXPECT_NEAR(where.center().x, UiElement::kCanvasWidth / 2, 1.f);
    EXPECT_LT(where.max().y, UiElement::kCanvasHeight / 8);

    score->AddScore(156);
    score->AddScore(260);
    EXPECT_EQ(score->number(), 416);
    EXPECT_EQ(label->text, "416");
    EXPECT_FLOAT_EQ(bar->Current(), 416.f);
    EXPECT_EQ(bar->GetReachedTarget(), 1);
    // A bar of its own takes precedence over the level controller's.
    auto* own = scene().Create("own")->AddComponent<CProgress>();
    score->progress = own;
    score->AddScore(100);
    EXPECT_FLOAT_EQ(own->Current(), 100.f);
    EXPECT_FLOAT_EQ(bar->Current(), 416.f);
}

}  // namespace
}  // namespace lumo::test
