#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/ChainEvents.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/Item.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "scenes/LevelScene.h"
#include "support/LevelSceneStart.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "util/Subscription.h"

namespace lumo::test {
namespace {

using json = nlohmann::json;
using Type = Sphere::Type;

// The real level scene, played headless with scripted taps: a run of four bursts and leaves an item,
// the chain closes under it, and the next shot, sent at the item, is taken by it.
class ItemPlayTest : public ::testing::Test {
protected:
    ScopedPrefs prefs;
    TempDir records;
    std::unique_ptr<Engine> engine;

    void TearDown() override {
        engine.reset();
        LevelScene::recordsFolder.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60.f);
    }
    SphereController* chain() const {
        MainController* mc = MainController::instance.get();
        return mc && !mc->sphereControllers.empty() ? mc->sphereControllers[0].get() : nullptr;
    }
    std::string Types() const {
        std::string out;
        for (const Ref<Sphere>& r : chain()->spheres) {
            const Type t = r->type;
            out += t == Type::Pusher ? 'U' : t == Type::Black ? 'b' : char('1' + int(t));
        }
        return out;
    }
    BallShooter& shooter() { return *BallShooter::instance; }
    void Tap(glm::vec3 at) {
        engine->GetOrAddSystem<ScriptedInput>().Tap(ScriptedInput::ScreenPoint(at), Time::time() + 0.02);
    }
    Ref<Sphere> Fired() {
        for (int i = 0; i < 30 && !shooter().flyingBall; ++i) Frames(1);
        return shooter().flyingBall;
    }
    void UntilSettled() {
        Frames(2);
        for (int i = 0; i < 600 && !GameState::IsNormal(); ++i) Frames(1);
        Frames(30);
    }
};

TEST_F(ItemPlayTest, AShotSentAtAnItemIsTakenByItAndNeverReachesTheChainUnderIt) {
    // A crawling chain along a line across the top; every run of four leaves a bomb item.
    const json record{
        {"speed", 0.02},
        {"colors", 2},
        {"paths",
         {{{"name", "Top"},
           {"nodes", {{-4.5, -2.3}, {-4.5, 6.5}, {-4.0, 7.0}, {-3.5, 7.0}, {-2.5, 7.0}, {5.4, 7.0}}}}}},
        {"attacks", {{{"listBalls", "b 1 2 2 2 1 b b"}}}},
        {"numberChangeColorBallMax", 0},
        {"itemConfig", {{"randomCoef", 100}, {"gapTime", 0}, {"maxItems", 1}, {"items", {"Bomb"}}}}};
    WriteBytes(records.File("Level_1.json"), record.dump());
    LevelScene::recordsFolder = records.path();
    engine = OpenLevelScene(1);
    Frames(2);
    ASSERT_TRUE(MainController::instance);
    ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
    // Until the whole wave is in and has slowed to the level's crawl.
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        SphereController* c = chain();
        if (c && c->completeSpawning && !c->spheres.empty() && c->spheres[0]->speed <= 0.021f &&
            shooter().CanFire())
            break;
    }
    UntilSettled();
    ASSERT_EQ(Types(), "b12221bbU");

    std::vector<ChainEvents::ItemTaken> taken;
    int landed = 0;
    ChainEvents& events = LevelContext::Current()->events;
    Subscription a = events.itemTaken.Subscribe([&](const ChainEvents::ItemTaken& e) { taken.push_back(e); });
    Subscription b = events.shotLanded.Subscribe([&](const ChainEvents::ShotLanded&) { ++landed; });

    // A colour 2 into the three of them: the four burst, the two ones close the gap, and the item
    // lies over the chain where the run's middle was.
    shooter().SpawnBalls(Type::Sphere2, 1);
    Frames(1);
    const glm::vec3 middle = chain()->spheres[3]->transform().position();
    Tap(middle + glm::vec3(-0.15f, 0.f, 0.f));
    ASSERT_TRUE(Fired());
    UntilSettled();
    ASSERT_EQ(Types(), "b11bbU");
    ASSERT_EQ(landed, 1);
    std::vector<Item*> items = engine->scene().FindObjectsOfType<Item>();
    ASSERT_EQ(items.size(), 1u);
    Ref<GameObject> item = items[0]->gameObject();
    const glm::vec3 at = item->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at), glm::vec2(middle)), 0.53f) << "where the run burst";
    float nearest = 10;
    for (const Ref<Sphere>& r : chain()->spheres)
        nearest = std::min(nearest, glm::distance(glm::vec2(r->transform().position()), glm::vec2(at)));
    ASSERT_LT(nearest, 0.2f) << "a chain ball lies under the item";

    // Sent straight at the item, the shot goes and the chain is as it was.
    const std::string before = Types();
    Tap(at);
    Ref<Sphere> shot = Fired();
    ASSERT_TRUE(shot);
    for (int i = 0; i < 180 && shot; ++i) Frames(1);
    EXPECT_FALSE(shot) << "the shot is used up";
    EXPECT_EQ(landed, 1) << "it never reached the chain";
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, int(ItemKind::Bomb));
    Frames(2);
    EXPECT_EQ(Types(), before);
    EXPECT_EQ(shooter().currentBall()->type, Type::Bomb);
    EXPECT_TRUE(GameState::IsNormal());
    Frames(10);
    EXPECT_FALSE(item) << "the item has gone";
}

}  // namespace
}  // namespace lumo::test
