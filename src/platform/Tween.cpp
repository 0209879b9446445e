/*
 * Looks up the current engine's manager afresh on every call and hands the request over, so
 * nothing is kept here between calls or from one engine to the next. With no engine running, a
 * start returns 0, a stop does nothing and the query answers false.
 */
#include "platform/Tween.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"

namespace lumo {

namespace {
// Null only when no engine is current, which logs an error on each call, so every caller tests the
// result before forwarding.
TweenManager* Manager() {
    if (!Engine::HasCurrent()) {
        Log::Error("Tween used with no engine running.");
        return nullptr;
    }
    return &Engine::Current().GetOrAddSystem<TweenManager>();
}
}  // namespace

uint64_t Tween::MoveTo(GameObject* target, glm::vec3 position, TweenParams params) {
    auto* m = Manager();
    return m ? m->MoveTo(target, position, std::move(params)) : 0;
}

uint64_t Tween::MoveAlongPath(GameObject* target, std::vector<glm::vec3> points, TweenParams params) {
    auto* m = Manager();
    return m ? m->MoveAlongPath(target, std::move(points), std::move(params)) : 0;
}

uint64_t Tween::ScaleTo(GameObject* target, glm::vec3 scale, TweenParams params) {
    auto* m = Manager();
    return m ? m->ScaleTo(target, scale, std::move(params)) : 0;
}

uint64_t Tween::ValueTo(GameObject* target, float from, float to, TweenParams params) {
    auto* m = Manager();
    return m ? m->ValueTo(target, from, to, std::move(params)) : 0;
}

void Tween::Stop(GameObject* target) {
    if (auto* m = Manager()) m->Stop(target);
}

void Tween::Stop(uint64_t id) {
    if (auto* m = Manager()) m->Stop(id);
}

bool Tween::IsTweening(GameObject* target) {
    auto* m = Manager();
    return m && m->IsTweening(target);
}

}  // namespace lumo
