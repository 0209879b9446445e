#pragma once
#include <bit>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace lumo {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are computed through the parent chain on demand (hierarchies here are shallow).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    // Inline for an object straight under a plain holder (a chain's balls: hundreds a frame).
    glm::vec3 position() const {
        if (!parent_) return localPosition;
        if (parent_->IsPlainRoot()) return parent_->localPosition + localPosition;
        return PositionUnderParent();
    }
    void SetPosition(const glm::vec3& world) {
        if (!parent_)
            localPosition = world;
        else if (parent_->IsPlainRoot())
            localPosition = world - parent_->localPosition;
        else
            SetPositionUnderParent(world);
    }
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // Unit axes in world space; forward points away from the viewer (+z), so
    // "- 0.3 * forward" is in front of an object, towards the camera.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // A root that neither turns nor scales (a holder object) only moves its children; the general
    // formulas give the same values, at a cost that shows with hundreds of balls a frame.
    bool IsPlainRoot() const {
        if (parent_) return false;
        // The usual holder has exactly these bits; anything else is compared by value.
        constexpr uint32_t kOne = 0x3f800000u;  // 1.0f
        const uint32_t differs =
            std::bit_cast<uint32_t>(localRotation.x) | std::bit_cast<uint32_t>(localRotation.y) |
            std::bit_cast<uint32_t>(localRotation.z) | (std::bit_cast<uint32_t>(localRotation.w) ^ kOne) |
            (std::bit_cast<uint32_t>(localScale.x) ^ kOne) | (std::bit_cast<uint32_t>(localScale.y) ^ kOne) |
            (std::bit_cast<uint32_t>(localScale.z) ^ kOne);
        return differs == 0 || IsPlainByValue();
    }

    // Rotation about the screen axis in degrees (Euler z of the world rotation).
    float angleZ() const;
    void Rotate(const glm::vec3& axis, float degrees);  // in world space
    Transform* Find(const std::string& childName) const;

private:
    bool IsPlainByValue() const;
    glm::vec3 PositionUnderParent() const;
    void SetPositionUnderParent(const glm::vec3& world);

    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace lumo
