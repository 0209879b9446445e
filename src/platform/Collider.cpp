#include "platform/Collider.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TriggerSystem.h"

namespace lumo {

namespace {

uint64_t g_nextOrder = 1;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Position, rotation and scale in one walk up the hierarchy (Transform computes each on its own).
Pose WorldPose(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return {t.localPosition, t.localRotation, t.localScale};
    // Straight from a plain root holder (a chain's balls): the same sums as below, without the walk.
    if (!parent->parent() && parent->localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
        parent->localScale == glm::vec3(1.f))
        return {parent->localPosition + t.localPosition, t.localRotation, t.localScale};
    Pose p = WorldPose(*parent);
    // A plain holder object (a chain's balls sit under one) needs no turning or scaling.
    if (p.rotation == glm::quat(1.f, 0.f, 0.f, 0.f) && p.scale == glm::vec3(1.f))
        return {p.position + t.localPosition, t.localRotation, t.localScale};
    return {p.position + p.rotation * (p.scale * t.localPosition), p.rotation * t.localRotation,
            p.scale * t.localScale};
}

}  // namespace

Collider::Collider() : order_(g_nextOrder++) {}

void Collider::Awake() {
    system_ = &Engine::Current().GetOrAddSystem<TriggerSystem>();
    system_->Register(this);
}

void Collider::OnDestroy() {
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

bool Collider::PlainPose(glm::vec3& position, glm::vec3& scale) const {
    const Transform& t = transform();
    const Transform* parent = t.parent();
    if (!parent) {
        position = t.localPosition;
        scale = t.localScale;
        return true;
    }
    if (!parent->IsPlainRoot()) return false;
    position = parent->localPosition + t.localPosition;
    scale = t.localScale;
    return true;
}

Collider::PlaneFrame Collider::ComputePlaneFrame(bool withAxis) const {
    Pose p = WorldPose(transform());
    PlaneFrame f{{p.position.x, p.position.y}, {1.f, 0.f}, {std::abs(p.scale.x), std::abs(p.scale.y)}};
    if (offset.x != 0.f || offset.y != 0.f) {
        glm::vec3 c = p.position + p.rotation * (p.scale * glm::vec3(offset, 0.f));
        f.center = {c.x, c.y};
    }
    if (!withAxis) return f;
    glm::vec3 x = p.rotation * glm::vec3(1.f, 0.f, 0.f);
    glm::vec2 axis{x.x, x.y};
    if (glm::dot(axis, axis) < 1e-12f) {
        // Local x points along the view: take the frame from local y instead.
        glm::vec3 y = p.rotation * glm::vec3(0.f, 1.f, 0.f);
        axis = {y.y, -y.x};
    }
    float len = glm::length(axis);
    f.axisX = len > 0.f ? axis / len : glm::vec2(1.f, 0.f);
    return f;
}

}  // namespace lumo
