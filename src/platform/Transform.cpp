/*
 * Converts between local and world values by recursing up the parent chain. Nothing is cached, so
 * a moved parent shows in the next read. The setters undo the parent's transform to store local
 * values, and SetParent uses them to hold an object still under its new parent.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"

namespace lumo {

bool Transform::IsPlainByValue() const {
    // Comparing by value accepts -0.0, whose bits differ from 0.0.
    return localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) && localScale == glm::vec3(1.f);
}

glm::vec3 Transform::PositionUnderParent() const {
    return parent_->position() + parent_->rotation() * (parent_->lossyScale() * localPosition);
}

void Transform::SetPositionUnderParent(const glm::vec3& world) {
    glm::vec3 s = parent_->lossyScale();
    glm::vec3 rel = glm::inverse(parent_->rotation()) * (world - parent_->position());
    // An axis the parent scales to 0 has no inverse, so it gets 0 instead of a division by zero.
    // Parent x 10, scale 2, unrotated: world 16 stores 3.
    localPosition =
        glm::vec3(s.x != 0 ? rel.x / s.x : 0.f, s.y != 0 ? rel.y / s.y : 0.f, s.z != 0 ? rel.z / s.z : 0.f);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

float Transform::angleZ() const {
    glm::vec3 r = rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(r.y, r.x));
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
    float len = glm::length(axis);
    // The negated test also rejects a NaN length.
    if (!(len > 0.f) || !std::isfinite(degrees)) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), axis / len);
    // Multiplying on the left turns about the world axis; normalising stops rounding drift from
    // building up.
    SetRotation(glm::normalize(q * rotation()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;
    // Read before parent_ changes, since these walk the old chain.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (owner_) owner_->RefreshActive();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0.f, ps.y != 0 ? ws.y / ps.y : 0.f,
                               ps.z != 0 ? ws.z / ps.z : 0.f);
    }
}

void Transform::DetachChildren() {
    // Copied because each SetParent erases from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Transform* Transform::Find(const std::string& childName) const {
    // Direct children only; the first match in child order wins.
    for (Transform* c : children_)
        if (c->owner_->name == childName) return c;
    return nullptr;
}

}  // namespace lumo
