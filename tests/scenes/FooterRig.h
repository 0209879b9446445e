#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chain/ChainEvents.h"
#include "chain/GameState.h"
#include "level/BallShooter.h"
#include "level/BoosterNumber.h"
#include "level/FooterBooster.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/UltiMate.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"
#include "ui/Text.h"
#include "util/Random.h"
#include "util/Subscription.h"

namespace lumo::test {

// The real level scene on a small record of our own: one slow chain along the top of the field,
// the cannon at its usual place near the bottom. It notes the boosters the level is told of and
// the shop requests of every footer button.
class FooterRig : public EngineTest {
public:
    using json = nlohmann::json;
    ScopedPrefs prefs;
    TempDir records;
    std::vector<int> used;       // boosterUsed, in order
    std::vector<int> shopAsked;  // onShopAsked, in order
    Subscription usedEvents;

    static json Record() {
        return {{"speed", 0.3},
                {"colors", 4},
                {"paths", {{{"name", "Top"}, {"nodes", {{-5.0, 8.5}, {4.8, 8.5}, {4.8, 7.5}, {-2.0, 7.5}}}}}},
                {"attacks", {{{"listBalls", "1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4 1 2 3 4"}}}},
                {"numberChangeColorBallMax", 0}};
    }

    void Open(const json& record = Record()) {
        MainController::a = 0;
        std::ofstream(records.File("Level_1.json")) << record.dump();
        LevelScene::recordsFolder = records.path();
        Random::Seed(5);
        LevelController::SetCurrentLevel(1);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        Frames(2);
        ASSERT_TRUE(MainController::instance);
        ASSERT_TRUE(MainController::instance->loadError.empty()) << MainController::instance->loadError;
        ASSERT_TRUE(BallShooter::instance);
        usedEvents = LevelContext::Current()->events.boosterUsed.Subscribe(
            [this](const ChainEvents::BoosterUsed& e) { used.push_back(e.booster); });
        for (FooterBooster* b : scene().FindObjectsOfType<FooterBooster>())
            b->onShopAsked = [this](int id) { shopAsked.push_back(id); };
    }

    void Step(int frames) { Frames(frames); }

    void TearDown() override {
        usedEvents.Reset();
        LevelScene::recordsFolder.clear();
        MainController::a = 0;
    }

    FooterBooster* Booster(int id) {
        for (FooterBooster* b : scene().FindObjectsOfType<FooterBooster>())
            if (b->boosterID == id) return b;
        return nullptr;
    }
    // What the booster's badge shows.
    std::string Shown(int id) {
        FooterBooster* b = Booster(id);
        BoosterNumber* n = b ? b->boosterNumber.get() : nullptr;
        Text* t = n ? n->label.get() : nullptr;
        return t ? t->text : "(no badge)";
    }
    bool PlusShown(int id) {
        FooterBooster* b = Booster(id);
        BoosterNumber* n = b ? b->boosterNumber.get() : nullptr;
        GameObject* plus = n ? n->plus.get() : nullptr;
        return plus && plus->activeSelf();
    }
    BallShooter& Shooter() { return *BallShooter::instance; }
    Sphere* Current() { return Shooter().currentBall(); }
    Sphere::Type CurrentType() {
        Sphere* s = Current();
        return s ? s->type : Sphere::Type::WillExplode;
    }
    // A shot up the left side, under the chain: it flies for about a second and leaves the field.
    Ref<Sphere> FireAway() {
        Sphere* ball = Current();
        Shooter().Shoot({-5.f, 5.f, 0.f});
        return Ref<Sphere>(ball);
    }
    void UntilNormal() {
        for (int i = 0; i < 60 * 5 && !GameState::IsNormal(); ++i) Frames(1);
    }
};

}  // namespace lumo::test
