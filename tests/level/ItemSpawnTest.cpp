#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "art/Painter.h"
#include "chain/GameState.h"
#include "level/Item.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/LevelTemplates.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"
#include "ui/UICamera.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// The level controller's item spawns as exploding runs meet it: the real item templates, the UI
// camera of a 1080 x 1920 screen (its view is 5.4 x 9.6 either side of the middle), and a level
// record made in the test. The controller never starts; its clock is the engine's.
class ItemSpawnTest : public EngineTest {
protected:
    MainController* main = nullptr;
    MonoUtils* registry = nullptr;
    std::shared_ptr<Attacks> record = std::make_shared<Attacks>();

    void SetUp() override {
        LevelContext* context = AddLevelContext(scene());
        GameState::Init();
        UICamera::Ensure(scene());
        registry = scene().Create("registry")->AddComponent<MonoUtils>();
        LevelTemplates::Fill(*registry, context->templates);
        main = scene().Create("main")->AddComponent<MainController>();
        main->enabled = false;
        main->attacks = record;
        Random::Seed(11);
        Frames(1);
    }
    ItemConfig& config() { return record->itemConfig; }
    // A run of `n` balls spaced along x, its middle ball at `middle`.
    std::vector<Sphere*> Run(int n, glm::vec3 middle = {0.f, 2.f, 0.f}) {
        std::vector<Sphere*> balls;
        for (int i = 0; i < n; ++i) {
            GameObject* o = scene().Create("ball");
            o->transform().SetPosition(middle + glm::vec3(0.52f * float(i - n / 2), 0.f, 0.f));
            balls.push_back(o->AddComponent<Sphere>());
        }
        return balls;
    }
    // Items on the field now.
    std::vector<Item*> Items() { return scene().FindObjectsOfType<Item>(); }
};

TEST_F(ItemSpawnTest, OnlyARunOfAtLeastMinExplodeBallsMakesAnItem) {
    config().randomCoef = 100;
    config().gapTime = 0;
    struct Case {
        int minExplodeBalls, run;
        bool item;
    };
    const Case cases[] = {{4, 3, false}, {4, 4, true}, {4, 9, true},
                          {6, 5, false}, {6, 6, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run << " balls, at least " << c.minExplodeBalls);
        config().minExplodeBalls = c.minExplodeBalls;
        const int before = main->numItems;
        main->SpawnRandomItem(Run(c.run));
        EXPECT_EQ(main->numItems, before + (c.item ? 1 : 0));
        Frames(1);
        EXPECT_EQ(Items().size(), c.item ? 1u : 0u);
        for (Item* i : Items()) scene().Destroy(i->gameObject());
        Frames(1);
    }
    // Nor does a run of no balls, whatever the record asks.
    config().minExplodeBalls = 0;
    const int before = main->numItems;
    main->SpawnRandomItem({});
    EXPECT_EQ(main->numItems, before);
}

// The item lies where the run's middle ball was, a little nearer the viewer.
TEST_F(ItemSpawnTest, AnItemLiesOnTheRunsMiddleBall) {
    config().randomCoef = 100;
    config().gapTime = 0;
    main->SpawnRandomItem(Run(5, {1.f, -3.f, 0.f}));
    Frames(1);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0]->transform().position(), glm::vec3(1.f, -3.f, -0.3f));
    EXPECT_EQ(Items()[0]->gameObject()->tag, "Item");
}

// After a spawn, none for gapTime however many large runs burst; never more than maxItems in a
// level; and with the default chance, about 31 runs in 100 that pass the other rules make one.
TEST_F(ItemSpawnTest, TheGapTheCapAndTheChanceHoldBackSpawns) {
    config().randomCoef = 100;
    std::vector<float> spawns;
    for (int i = 0; i < 60 * 70 / 5; ++i) {  // a long level: a run of six every five frames
        const int before = main->numItems;
        const std::vector<Sphere*> run = Run(6);
        main->SpawnRandomItem(run);
        if (main->numItems > before) spawns.push_back(Time::time());
        for (Sphere* s : run) scene().Destroy(s->gameObject());
        Frames(5);
    }
    ASSERT_EQ(spawns.size(), 5u) << "never a sixth item";
    EXPECT_EQ(main->numItems, 5);
    for (size_t i = 1; i < spawns.size(); ++i) {
        EXPECT_GE(spawns[i] - spawns[i - 1], 11.f - 1e-4f) << i;
        EXPECT_LT(spawns[i] - spawns[i - 1], 11.f + 6.f / 60.f) << "the next run after the gap spawns";
    }

    // The chance: with no gap and no cap, the share of runs that spawn is randomCoef + 1 in 100.
    config() = ItemConfig{};
    config().gapTime = 0;
    config().maxItems = 100000;
    const int before = main->numItems, runs = 4000;
    std::vector<Sphere*> run = Run(4);
    for (int i = 0; i < runs; ++i) main->SpawnRandomItem(run);
    const double share = double(main->numItems - before) / runs;
    // 0.31 with a standard deviation of 0.0073 over 4000 runs; the seed is fixed.
    EXPECT_NEAR(share, 0.31, 0.03);
}

// A spawn outside the view (less 0.3 at the sides, 1 at the top and bottom) makes nothing, but it
// uses up an item and starts the gap as one inside would.
TEST_F(ItemSpawnTest, ASpawnOutsideTheViewMakesNothingButStillCounts) {
    ASSERT_NEAR(UICamera::instance->GetWidth(), 5.4f, 1e-4f);
    ASSERT_NEAR(UICamera::instance->GetHeight(), 9.6f, 1e-4f);
    config().randomCoef = 100;
    struct Case {
        glm::vec3 middle;
        bool shown;
    };
    const Case cases[] = {
        {{5.0f, 8.5f, 0.f}, true}, {{5.2f, 0.f, 0.f}, false},  {{-5.2f, 0.f, 0.f}, false},
        {{0.f, 8.7f, 0.f}, false}, {{0.f, -8.7f, 0.f}, false}, {{-5.0f, -8.5f, 0.f}, true},
    };
    config().maxItems = 100;
    main->lastItemTime = -100;
    int spawned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middle.x << ", " << c.middle.y);
        main->SpawnRandomItem(Run(5, c.middle));
        EXPECT_EQ(main->numItems, ++spawned);
        EXPECT_FLOAT_EQ(main->lastItemTime, Time::time());
        Frames(1);
        EXPECT_EQ(Items().size(), c.shown ? 1u : 0u);
        // Within the gap, a run well inside the view makes nothing.
        main->SpawnRandomItem(Run(5));
        EXPECT_EQ(main->numItems, spawned);
        for (Item* i : Items()) scene().Destroy(i->gameObject());
        main->lastItemTime = -100;
    }
}

// Over many seeds the kinds come by their weights: the five first alike, the bomb rain five times
// rarer. A list of the record's own, the coin item among them, is chosen from by its weights.
TEST_F(ItemSpawnTest, KindsComeByTheirWeights) {
    using K = ItemKind;
    struct Case {
        const char* what;
        std::vector<K> items;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {"the default six", ItemConfig{}.items, ItemConfig{}.weights},
        {"coins and bombs", {K::Coin, K::Bomb}, {3, 1}},
        {"coins only", {K::Coin}, {1}},
    };
    constexpr int kSeeds = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config() = ItemConfig{};
        config().randomCoef = 100;
        config().gapTime = 0;
        config().maxItems = kSeeds;
        config().items = c.items;
        config().weights = c.weights;
        main->numItems = 0;
        std::array<int, ITEM_KIND_COUNT> count{};
        std::vector<Sphere*> run = Run(4);
        for (int seed = 1; seed <= kSeeds; ++seed) {
            Random::Seed(uint64_t(seed));
            main->SpawnRandomItem(run);
            for (Item* i : Items()) {
                if (i->gameObject()->IsDestroyed()) continue;
                count[size_t(i->kind())] += 1;
                scene().Destroy(i->gameObject());
            }
            if (seed % 500 == 0) Frames(1);
        }
        float sum = 0;
        for (float w : c.weights) sum += w;
        int total = 0;
        for (int n : count) total += n;
        ASSERT_EQ(total, kSeeds);
        for (int k = 0; k < ITEM_KIND_COUNT; ++k) {
            float w = 0;
            for (size_t i = 0; i < c.items.size(); ++i)
                if (int(c.items[i]) == k) w += c.weights[i];
            const double p = w / sum, expected = p * kSeeds, sd = std::sqrt(kSeeds * p * (1 - p));
            // Four standard deviations: a fixed seed list, so this holds or fails the same every run.
            EXPECT_NEAR(count[size_t(k)], expected, 4 * sd + 1e-9) << "kind " << k;
        }
        if (c.items == ItemConfig{}.items) {
            const double rain = count[size_t(K::RainBomb)];
            for (K k : {K::Backward, K::Pause, K::Bomb, K::Color, K::MultiColor}) {
                EXPECT_GT(count[size_t(k)] / rain, 4.3) << int(k);
                EXPECT_LT(count[size_t(k)] / rain, 5.8) << int(k);
            }
        }
    }
}

// Every item's picture is painted with the level: items coming during play paint nothing.
TEST_F(ItemSpawnTest, ItemsPaintNothingWhenTheyAppear) {
    const uint64_t before = Painter::PicturesMade();
    for (int k = 0; k < ITEM_KIND_COUNT; ++k) {
        GameObject* o = Instantiate(registry->ItemTemplate(ItemKind(k)), {float(k) - 3.f, 0.f, -0.3f});
        ASSERT_NE(o, nullptr) << k;
        EXPECT_EQ(o->GetComponent<Item>()->kind(), ItemKind(k));
    }
    Frames(2);
    EXPECT_EQ(Items().size(), size_t(ITEM_KIND_COUNT));
    EXPECT_EQ(Painter::PicturesMade(), before);
}

}  // namespace
}  // namespace lumo::test
