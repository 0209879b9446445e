// The bomb rain of the registry: six bombs dropped onto the front of the chains, and the ball census
// it aims with.
#include <algorithm>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/Sound.h"
#include "util/Random.h"

namespace lumo {

namespace {

constexpr int kBombs = 6;
constexpr float kDropInterval = 0.6f;
constexpr float kPoll = 0.1f;
constexpr float kFallTime = 0.7f;
constexpr glm::vec3 kFallFrom{-3.f, 8.f, -4.f};
// A bomb that lands in a gap waits this long for a ball to roll into it.
constexpr float kLandedLife = 0.5f;

std::vector<SphereController*> Chains() {
    std::vector<SphereController*> out;
    if (MainController* mc = MainController::instance.get()) {
        for (const Ref<SphereController>& c : mc->sphereControllers)
            if (SphereController* s = c.get()) out.push_back(s);
        if (!out.empty()) return out;
    }
    if (!Engine::HasCurrent()) return out;
    out = Engine::Current().scene().FindObjectsOfType<SphereController>();
    std::stable_sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->index < y->index; });
    return out;
}

glm::vec3 RainTarget(std::vector<glm::vec3> points) {
    const int r = Random::Range(0, 10);
    if (r <= 5 && points.size() >= 6) return points[size_t(Random::Range(4, 6))];
    if (points.size() == 2) return points[0];
    if (points.size() >= 2) points.pop_back();
    return points[size_t(Random::Range(0, int(points.size())))];
}

// The copy falls with its volumes off (the play field is flat: it would touch every ball under its
// path) and acts as a bomb shot once it lands. A ball copy flies on a token of its own, so the
// cannon waits for it as for any flight and the shot in the air keeps its token.
void DropBomb(const PrefabPtr& prefab, glm::vec3 target) {
    GameObject* bomb = Instantiate(prefab, target + kFallFrom);
    if (!bomb) return;
    std::vector<Collider*> volumes = bomb->GetComponents<Collider>();
    for (Collider* c : volumes) c->enabled = false;
    if (Sphere* s = bomb->GetComponent<Sphere>()) {
        // The bomb holds its own token: the contact rule that removes it ends its flight, and a bomb
        // that lands in a gap and is never touched gives the token back when it goes.
        s->status = Sphere::Status::Flying;
        s->BeginFlight();
    }
    TweenParams p;
    p.time = kFallTime;
    Ref<GameObject> self(bomb);
    p.onComplete = [self] {
        GameObject* o = self.get();
        if (!o) return;
        for (Collider* c : o->GetComponents<Collider>()) c->enabled = true;
        o->scene()->Destroy(o, kLandedLife);
    };
    Tween::MoveTo(bomb, target, std::move(p));
}

}  // namespace

int MonoUtils::GetTotalBalls() {
    int total = 0;
    for (SphereController* c : Chains()) total += int(c->spheres.size());
    return total;
}

std::vector<glm::vec3> MonoUtils::GetPositions() {
    std::vector<glm::vec3> out;
    const std::vector<SphereController*> chains = Chains();
    if (chains.empty()) return out;
    size_t m = chains[0]->spheres.size();
    if (chains.size() > 1) m = std::max(m, chains[1]->spheres.size());
    for (size_t i = 0; i < m; ++i)
        for (SphereController* c : chains)
            if (c->spheres.size() > i)
                if (Sphere* s = c->spheres[i].get()) out.push_back(s->transform().position());
    return out;
}

Co MonoUtils::RainBomb() {
    numDroppingBomb += 1;
    float lastDrop = 0.f;
    int dropped = 0;
    for (;;) {
        if (GetTotalBalls() <= 0) break;
        if (GameState::IsNormal() && Time::time() - lastDrop >= kDropInterval) {
            std::vector<glm::vec3> points = GetPositions();
            if (!points.empty()) DropBomb(rainBomb, RainTarget(std::move(points)));
            Sound::Play(Sound::Others::FireBall, 0.5f);
            lastDrop = Time::time();
            if (++dropped == kBombs) break;
        }
        co_await Wait(kPoll);
    }
    co_await Wait(kDropInterval);
    numDroppingBomb -= 1;
}

}  // namespace lumo
