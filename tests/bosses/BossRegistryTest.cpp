/*
 * Checks how boss records turn into scene objects, first with the registry alone and then through
 * a level load. The registry tests pass a record straight to Build and look at the returned
 * object, the call counters and the log. The dispatch tests write a level record to a temporary
 * folder, enable a waiting MainController and run one frame, then compare the controller's boss
 * list with the record. A log capture has to begin before the call whose lines it should hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/BossRegistry.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;

// Keeps the log lines of its lifetime.
struct CapturedLog {
    std::vector<std::string> lines;
    // The log gets the address of this object's own vector, so the destructor must take it back
    // before the vector goes. It sets null, not an earlier target, so captures are not meant to be
    // nested.
    CapturedLog() { Log::Capture(&lines); }
    ~CapturedLog() { Log::Capture(nullptr); }
    bool Has(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// A builder that stands its boss on the record's first place, named after the kind.
BossRegistry::Builder Standing(int* calls) {
    // The lambda keeps the pointer, not the count, so the counter must outlive the last build. Two
    // kinds may share one counter for a joint total.
    return [calls](Scene& scene, const BossRecord& record) {
        *calls += 1;
        GameObject* o = scene.Create(BossKindName(record.kind));
        if (!record.positions.empty()) o->transform().SetPosition(record.positions[0]);
        return o;
    };
}

class BossRegistryTest : public EngineTest {};

TEST_F(BossRegistryTest, AKnownKindIsBuiltByItsOwnBuilderFromTheRecord) {
    BossRegistry registry;
    int boss2Calls = 0, boss3Calls = 0;
    registry.Register(BossKind::Boss2, Standing(&boss2Calls));
    registry.Register(BossKind::Boss3, Standing(&boss3Calls));
    EXPECT_TRUE(registry.Knows(BossKind::Boss2));
    EXPECT_FALSE(registry.Knows(BossKind::Boss5));

    BossRecord record = BossRecord::Of(BossKind::Boss2);
    record.positions = {{1, 6, 0}, {-1, 6, 0}};
    CapturedLog log;
    GameObject* boss = registry.Build(scene(), record);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name, "boss2");
    EXPECT_EQ(boss->transform().position(), glm::vec3(1, 6, 0));
    EXPECT_EQ(scene().Find("boss2"), boss);
    EXPECT_EQ(boss2Calls, 1);
    EXPECT_EQ(boss3Calls, 0);
    EXPECT_TRUE(log.lines.empty());

    // A later builder of a kind replaces the first.
    int laterCalls = 0;
    registry.Register(BossKind::Boss2, Standing(&laterCalls));
    registry.Build(scene(), record);
    EXPECT_EQ(boss2Calls, 1);
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(BossRegistryTest, AnUnknownKindIsLoggedAndBuildsNothing) {
    BossRegistry registry;
    int calls = 0;
    registry.Register(BossKind::Boss2, Standing(&calls));
    registry.Register(BossKind::Boss4, nullptr);  // an empty builder registers nothing
    EXPECT_FALSE(registry.Knows(BossKind::Boss4));
    const size_t before = scene().ObjectCount();
    // Boss4 was offered with an empty builder and Boss10 was not registered at all; both must end
    // in the same single log line and a null result.
    for (BossKind kind : {BossKind::Boss4, BossKind::Boss10}) {
        SCOPED_TRACE(BossKindName(kind));
        CapturedLog log;
        EXPECT_EQ(registry.Build(scene(), BossRecord::Of(kind)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], std::string("No builder for ") + BossKindName(kind) +
                                    "; the level plays without that boss.");
    }
    Frames(2);
    EXPECT_EQ(scene().ObjectCount(), before);
    EXPECT_EQ(calls, 0);
}

// The level controller asks its factory for every boss the record turns on, in the record's order.
class BossDispatchTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    TempDir records;
    MainController* mc = nullptr;

    void SetUp() override {
        // The chain's ball templates live in the level context.
        auto* context = AddLevelContext(scene());
        GameState::Init();
        for (int i = 0; i < 5; ++i) {
            const std::string name = "ball" + std::to_string(i);
            context->templates.spheres.push_back(
                Prefab::Make(name, [name](Scene& s) { return s.Create(name); }));
        }
        mc = scene().Create("main")->AddComponent<MainController>();
        // Held back until Begin has written the record and chosen the level, so that the first
        // enabled frame finds both in place.
        mc->enabled = false;
        mc->recordsFolder = records.path();
        mc->catalog.iceLayers = mc->catalog.protectLayers = 3;
    }

    void Begin(json bosses) {
        // In these JSON lists a pair that starts with a string becomes a key and its value, while
        // number pairs stay arrays: one path with three [x, y] nodes, and one attack.
        json record = {{"paths", {{{"nodes", {{-3, 5}, {3, 5}, {3, -3}}}}}},
                       {"attacks", {{{"listBalls", "1 2 3"}}}}};
        record.update(bosses);
        WriteBytes(records.File("Level_6.json"), record.dump());
        LevelController::SetCurrentLevel(6);
        mc->enabled = true;
        Frames(1);
        ASSERT_TRUE(mc->loadError.empty()) << mc->loadError;
    }
};

TEST_F(BossDispatchTest, TheRecordsBossesAreBuiltAndAKindWithoutBuilderIsLoggedAndSkipped) {
    auto registry = std::make_shared<BossRegistry>();
    int calls = 0;
    registry->Register(BossKind::Boss2, Standing(&calls));
    registry->Register(BossKind::Boss8, Standing(&calls));
    mc->bossFactory = registry;
    CapturedLog log;
    // The listing order here is not kept, because nlohmann::json sorts object keys by default.
    // Hence boss2 is expected before boss8, and the shared counter ends at 2 since boss3 has no
    // builder.
    Begin({{"boss8", true}, {"boss3", true}, {"boss2", true}, {"boss2_Positions", {{2, 5}}}});
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(mc->bosses.size(), 2u);
    EXPECT_EQ(mc->bosses[0]->name, "boss2");
    EXPECT_EQ(mc->bosses[0]->transform().position(), glm::vec3(2, 5, 0));
    EXPECT_EQ(mc->bosses[1]->name, "boss8");
    EXPECT_TRUE(log.Has("No builder for boss3"));
    EXPECT_EQ(scene().Find("boss3"), nullptr);
    Frames(10);
    EXPECT_EQ(mc->status, MainController::Status::Playing) << "the level plays on without boss 3";
}

TEST_F(BossDispatchTest, WithoutAFactoryEveryBossIsLoggedAndTheLevelPlays) {
    CapturedLog log;
    Begin({{"boss1", true}, {"boss5", true}});
    EXPECT_TRUE(mc->bosses.empty());
    EXPECT_TRUE(log.Has("Level_6 has boss1, but this scene builds no bosses"));
    EXPECT_TRUE(log.Has("Level_6 has boss5, but this scene builds no bosses"));
    // The record's single path still got its controller, so the missing factory did not stop the
    // rest of the level from being set up.
    ASSERT_EQ(mc->sphereControllers.size(), 1u);
}

}  // namespace
}  // namespace lumo::test
