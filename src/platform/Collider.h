#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/ColliderShape.h"
#include "platform/Component.h"

namespace lumo {

class TriggerSystem;

// A trigger volume on a game object. While it is enabled and its object active, the trigger system
// (created on first use) tells every active, enabled component of both objects when it starts and
// stops overlapping another collider: Component::OnTriggerEnter / OnTriggerExit.
// The volume lives on the play plane; z is ignored.
class Collider : public Component {
public:
    Collider();

    // A pair of colliders is reported only when at least one of them is a trigger.
    bool isTrigger = true;

    // Contact layers. A pair is tested only when each side's layer is in the other's mask. Every
    // collider starts on kDefaultLayer with every layer in its mask, so it meets everything; a kind of
    // trigger that never needs to hear some others joins a layer of its own (one bit in `layer`) and
    // leaves the layers it has no rule for out of its `mask`. Both may change at any time: a contact
    // that no longer qualifies ends at the next pass with its exit, as if the two had moved apart.
    static constexpr uint32_t kDefaultLayer = 1u;
    static constexpr uint32_t kAllLayers = ~0u;
    uint32_t layer = kDefaultLayer;
    uint32_t mask = kAllLayers;
    bool Meets(const Collider& other) const { return (layer & other.mask) != 0 && (other.layer & mask) != 0; }
    // Centre of the volume in the object's local frame, in world units: scaled and rotated with it.
    glm::vec2 offset{0.f};

    // Creation order of colliders: the order in which contacts are reported.
    uint64_t creationOrder() const { return order_; }

    // The volume in world space for the object's current transform.
    virtual ColliderShape WorldShape() const = 0;
    bool Overlaps(const Collider& other) const { return WorldShape().Overlaps(other.WorldShape()); }

    void Awake() final;
    void OnDestroy() final;

protected:
    // The object's frame on the play plane.
    struct PlaneFrame {
        glm::vec2 center;  // the offset point in world space
        glm::vec2 axisX;   // the object's local x axis (unit length)
        glm::vec2 scale;   // absolute world scale along the object's x and y
    };
    // withAxis = false leaves axisX unset (a circle needs no turn).
    PlaneFrame ComputePlaneFrame(bool withAxis = true) const;
    // The world position and scale, when the object is a root or sits straight under a root that
    // neither turns nor scales (a chain's balls under their holder); false otherwise.
    bool PlainPose(glm::vec3& position, glm::vec3& scale) const;

private:
    uint64_t order_;
    TriggerSystem* system_ = nullptr;
};

}  // namespace lumo
