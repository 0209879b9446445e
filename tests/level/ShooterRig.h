#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "scenes/CannonRig.h"
#include "scenes/LevelTemplates.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {

// One engine with the real cannon (CannonRig) and ball templates, and a level controller that never
// starts (it only answers `status`). The chain colours in play are set by hand: by default only
// Sphere3, so every refill is predictable. Several rigs may live one after the other in a test.
struct ShooterRig {
    Engine engine;
    LevelContext* context = nullptr;
    MonoUtils* registry = nullptr;
    MainController* main = nullptr;
    BallShooter* shooter = nullptr;

    explicit ShooterRig(std::vector<SphereType> colours = {{Sphere::Type::Sphere3, 3}},
                        glm::vec3 cannonAt = CannonRig::DEFAULT_POSITION) {
        Scene& s = engine.scene();
        context = AddLevelContext(s);
        GameState::Init();
        SphereController::currentTypes() = std::move(colours);
        registry = s.Create("MonoUtils")->AddComponent<MonoUtils>();
        LevelTemplates::Fill(*registry, context->templates);
        main = s.Create("MainController")->AddComponent<MainController>();
        main->enabled = false;  // awake, never started: no level record is loaded
        shooter = CannonRig::Build(s, cannonAt);
        Frames(1);
    }
    Scene& scene() { return engine.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60.f);
    }
    void RunFor(float seconds) { Frames(int(seconds * 60.f + 0.5f)); }
    ScriptedInput& script() { return engine.GetOrAddSystem<ScriptedInput>(); }
    static glm::vec2 Screen(glm::vec3 world) { return ScriptedInput::ScreenPoint(world); }
    GameObject* cannon() const { return shooter->assembly(); }

    // Holds the primary button down at a world point from the next frame on.
    void Hold(glm::vec3 world) { engine.input().PushPointerDown(Screen(world)); }
    void Release(glm::vec3 world) { engine.input().PushPointerUp(Screen(world)); }

    static int FlyingTokens() {
        int n = 0;
        for (GameState::State s : GameState::states()) n += s == GameState::State::Flying;
        return n;
    }
    // Ends the flight of the ball most recently fired, as a contact would.
    void EndFlight() {
        if (Sphere* b = shooter->flyingBall.get()) {
            b->EndFlight();
            b->MyDestroy();
        }
    }
};

}  // namespace lumo::test
