/*
 * Flies copies of a template along a path, one after another. DoTask settles the way points,
 * copies its settings into locals and calls Send for each copy, waiting the gap after each one,
 * the last included. Send hands the copy to the tween, whose completion runs the copy's own
 * arrival handlers.
 */
#include "level/SpawnAndMoveObjects.h"

#include "level/MoveCompleteHandler.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "util/CUtils.h"

namespace lumo {

namespace {

constexpr float kBend = 0.5f;

void Send(const PrefabPtr& prefab, const std::vector<glm::vec3>& points, const TweenArgs& args) {
    GameObject* copy = Instantiate(prefab, points[0]);
    if (!copy) return;
    TweenParams p;
    p.speed = args.speed;
    p.ease = args.easeType;
    // The callback keeps a Ref rather than the raw pointer and tests it, since the copy may be
    // gone by the time the tween completes.
    Ref<GameObject> self(copy);
    p.onComplete = [self] {
        GameObject* o = self.get();
        if (!o) return;
        for (MoveCompleteHandler* h : o->GetComponents<MoveCompleteHandler>()) h->OnMoveComplete();
    };
    Tween::MoveAlongPath(copy, points, std::move(p));
}

}  // namespace

Co SpawnAndMoveObjects::DoTask() {
    if (waypoints.empty())
        for (const Ref<GameObject>& marker : path)
            if (const GameObject* m = marker.get()) waypoints.push_back(m->transform().position());
    // Taken now: the component may change or go while the copies are on their way.
    const std::vector<glm::vec3> points = waypoints;
    const PrefabPtr prefab = objectTemplate;
    const TweenArgs args = tweenArgs;
    // Without points the loop must not run, because Send reads points[0].
    const int copies = points.empty() ? 0 : quality;
    const float gap = gapTime;
    for (int i = 0; i < copies; ++i) {
        Send(prefab, points, args);
        co_await Wait(gap);
    }
}

glm::vec3 SpawnAndMoveObjects::MiddlePoint(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 a = CUtils::GetMiddlePoint(from, to, kBend);
    const glm::vec3 b = CUtils::GetMiddlePoint(from, to, -kBend);
    return glm::length(a) < glm::length(b) ? a : b;
}

}  // namespace lumo
