/*
 * Builds a world in which whole chain controllers can run: SetUp fills the registry with
 * templates, lays the tracks and installs a wave record. From there a test puts waves from Listed
 * or RandomWave into the record, creates a chain with Controller, steps the engine through
 * RunUntil and reads the result with Balls. Settings meant for start-up have to be in place before
 * the first step. Made bypasses the waves and puts single balls on the base fixture's own chain.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chain/BoosterFollower.h"
#include "chain/ChainFixture.h"
#include "chain/Pusher.h"
#include "chain/SphereController.h"
#include "chain/Trace.h"
#include "record/Attacks.h"
#include "util/Random.h"

namespace lumo::test {

// Whole chain controllers with their start-up and waves, on a long straight track (x from 0 to 29),
// with ball templates that carry the real ball components and a level record the test edits.
class ControllerTest : public ChainTest {
protected:
    // The same object that SphereController::attacks() points to, so edits made through this
    // pointer reach the controllers. Pointing it at a new Attacks would cut that link.
    std::shared_ptr<Attacks> record;

    // The name comes from type and colour index only, so templates that differ just in speed, like
    // the two traces, share one name. The lambda copies its arguments because the template
    // outlives this call.
    static PrefabPtr BallTemplate(Sphere::Type type, int colorIndex = 0, float speed = 0) {
        const std::string name = "ball" + std::to_string(int(type)) + "_" + std::to_string(colorIndex);
        return Prefab::Make(name, [=](Scene& s) {
            GameObject* o = s.Create(name);
            o->tag = "Sphere";
            Sphere* b = type == Sphere::Type::Pusher  ? o->AddComponent<Pusher>()
                        : type == Sphere::Type::Trace ? o->AddComponent<Trace>()
                                                      : o->AddComponent<Sphere>();
            b->type = type;
            b->colorIndex = colorIndex;
            b->speed = speed;
            s.Create(name + "/sprite", o)->AddComponent<SpriteRenderer>();
            return o;
        });
    }
    static PrefabPtr Marker(const std::string& name) {
        return Prefab::Make(name, [name](Scene& s) {
            GameObject* o = s.Create(name);
            auto* f = o->AddComponent<BoosterFollower>();
            f->image = o->AddComponent<SpriteRenderer>();
            f->sprite = Sprites(5);
            return o;
        });
    }

    void SetUp() override {
        ChainTest::SetUp();
        Random::Seed(7);
        SetColors(5);
        using T = Sphere::Type;
        // The position in sphereColors equals the colorIndex the template gives its ball.
        for (int i = 0; i < 5; ++i) registry->sphereColors.push_back(BallTemplate(T::Color, i));
        registry->sphereMaterials = Sprites(5);
        registry->pusher = BallTemplate(T::Pusher);
        registry->multiColor = BallTemplate(T::MultiColor);
        registry->bomb = BallTemplate(T::Bomb);
        registry->hidden = BallTemplate(T::Hidden);
        registry->black = BallTemplate(T::Black);
        registry->convat = BallTemplate(T::Convat);
        registry->BanhSet = BallTemplate(T::BanhSet);
        registry->trace = {BallTemplate(T::Trace, 0, 12.f), BallTemplate(T::Trace, 0, 10.f)};
        registry->hiddenExplosion = Named("hiddenExplosion");
        registry->boosterFollower = Marker("boosterMarker");
        registry->changeColorFX = Marker("colorMarker");
        registry->shieldPrefab = NamedList("shield", 5);
        registry->smokeHolePrefab = Named("smoke");

        paths->waypoints[0] = Line(30);
        paths->waypoints[1] = Line(30);
        record = std::make_shared<Attacks>();
        record->speed = 0.5f;
        record->numberChangeColorBallMax = 0;  // no colour changers unless a test asks
        SphereController::attacks() = record;
    }

    // Replaces the list with the first n values of Sphere::Type, so a test can call it again to
    // play with fewer colours.
    void SetColors(int n) {
        registry->spheres.clear();
        for (int i = 0; i < n; ++i) registry->spheres.push_back(BallTemplate(Sphere::Type(i)));
    }

    // A running controller on track `index`; it starts on the next frame.
    SphereController* Controller(int index = 0) {
        auto* c = scene().Create("chain" + std::to_string(index))->AddComponent<SphereController>();
        // Setting the index after AddComponent is early enough, since start-up waits for the next
        // frame.
        c->index = index;
        return c;
    }

    static Attack Listed(const std::string& balls, float delay = 0) {
        Attack a;
        a.listBalls = balls;
        a.delay = delay;
        return a;
    }
    static Attack RandomWave(int from, int to, int hidden = 0, int black = 0, int convat = 0) {
        Attack a;
        a.ballFrom = from;
        a.ballTo = to;
        a.numHidden = hidden;
        a.numBlack = black;
        a.Convat = convat;
        return a;
    }

    // Steps until pred holds or `seconds` have passed; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        // Rounds to the nearest whole step, so a quotient that float division leaves just under 25
        // still gives 25 steps. pred is asked before each step and once after the last; with 0
        // seconds it is asked once and nothing moves.
        const int n = int(seconds / kStep + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (pred()) return true;
            engine.Step(kStep);
        }
        return pred();
    }

    // A ball made from the registry's template, put at x on the fixture's chain and listed there.
    Sphere* Made(Sphere::Type type, float x) {
        Sphere* b = SphereController::Spawn(type);
        b->transform().SetParent(&chain->transform(), false);
        b->controller = chain;
        b->transform().SetPosition({x, 0, 0});
        // Track points lie one unit apart from x = 0, so cutting off the fraction gives the point
        // at or behind the ball: x = 3.7 gives 3.
        b->pathIndex = int(x);
        // Appends to the list, so make balls from the front of the chain to the back.
        chain->Insert(b, int(chain->spheres.size()));
        return b;
    }

    static std::vector<Sphere*> Balls(const SphereController* c) {
        std::vector<Sphere*> out;
        // Copies raw pointers in list order; an entry whose ball is gone can come out null.
        for (const auto& r : c->spheres) out.push_back(r.get());
        return out;
    }
};

}  // namespace lumo::test
