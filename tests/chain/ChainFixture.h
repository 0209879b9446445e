#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/CircleCollider.h"
#include "platform/PathNodes.h"
#include "platform/Prefab.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {

// A level scene reduced to what the ball model touches: the level context, whose chain templates
// (`registry`) are plain named objects (a sprite where a cover needs one), the level's own registry,
// the level controller, a straight track along x from 0 to 5 (points one unit apart) and one chain
// controller on it.
class ChainTest : public EngineTest {
protected:
    LevelContext* context = nullptr;
    ChainTemplates* registry = nullptr;
    MonoUtils* monoUtils = nullptr;
    MainController* main = nullptr;
    Paths* paths = nullptr;
    SphereController* chain = nullptr;

    static PrefabPtr Named(const std::string& name, bool withSprite = false) {
        return Prefab::Make(name, [name, withSprite](Scene& s) {
            GameObject* o = s.Create(name);
            if (withSprite) s.Create(name + "/sprite", o)->AddComponent<SpriteRenderer>();
            return o;
        });
    }
    static std::vector<PrefabPtr> NamedList(const std::string& name, int n) {
        std::vector<PrefabPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(Named(name + std::to_string(i)));
        return out;
    }
    static std::vector<SpritePtr> Sprites(int n) {
        std::vector<SpritePtr> out;
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Sprite>());
        return out;
    }

    void SetUp() override {
        // First, as in the level scene: what the chain shares lives in it and goes with the scene.
        context = AddLevelContext(scene());
        GameState::Init();
        registry = &context->templates;
        monoUtils = scene().Create("registry")->AddComponent<MonoUtils>();
        registry->ballShadow = Named("shadow");
        registry->iceCover = Named("ice", true);
        registry->protectCover = Named("protect", true);
        registry->iceCoverSprites = Sprites(3);
        registry->protectCoverSprites = Sprites(3);
        registry->breakIceFx = NamedList("breakIce", 3);
        registry->breakProtectFx = NamedList("breakProtect", 3);
        registry->sphereExplosionColors = NamedList("explosion", 5);
        registry->sphereExplosion = Named("explosion");

        main = scene().Create("main")->AddComponent<MainController>();
        // Only its record keeping is wanted here: it must not load a level of its own.
        main->enabled = false;

        GameObject* track = scene().Create("paths");
        track->AddComponent<PathNodes>("straight", std::vector<glm::vec3>{{0, 0, 0}, {5, 0, 0}});
        paths = track->AddComponent<Paths>();
        paths->waypoints[0] = Line(6);

        chain = scene().Create("chain")->AddComponent<SphereController>();
        chain->defaultSpeed = 1.f;
        // The ball model is tested without the chain's own start-up and frame step; tests of the
        // movement step it by hand (Step), the controller tests run it whole.
        chain->enabled = false;
    }

    // One frame, then the chain step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kStep);
            chain->Update();
        }
    }

    // Points (0,0,0), (1,0,0) ... (n-1,0,0).
    static std::vector<glm::vec3> Line(int n) {
        std::vector<glm::vec3> p;
        for (int i = 0; i < n; ++i) p.push_back({float(i), 0, 0});
        return p;
    }

    // A ball of this chain at x on the straight track, appended to the chain's list.
    template <class T = Sphere>
    T* Ball(float x, std::optional<Sphere::Type> type = {}, bool listed = true) {
        GameObject* o = scene().Create("ball", chain->gameObject());
        o->AddComponent<CircleCollider>(Sphere::RADIUS);
        T* b = o->AddComponent<T>();
        if (type) b->type = *type;
        b->controller = chain;
        b->pathIndex = int(x);
        o->transform().SetPosition({x, 0, 0});
        if (listed) chain->spheres.push_back(b);
        return b;
    }

    // Linked front to back: list[0] leads.
    static void Link(const std::vector<Sphere*>& list) {
        for (size_t i = 1; i < list.size(); ++i) list[i]->SetLeader(list[i - 1]);
    }

    // Live objects of that name.
    int Live(const std::string& name) {
        int n = 0;
        for (auto& o : scene().objects())
            if (!o->IsDestroyed() && o->name == name) ++n;
        return n;
    }
};

}  // namespace lumo::test
