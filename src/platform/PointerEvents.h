#pragma once
#include <glm/glm.hpp>

#include "platform/FrameSystem.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class Scene;
class Camera;

// Delivers the primary pointer's press, drag, release and click to PointerHandler components on
// the object under the pointer (Pointer phase: after the frame's input is latched, before Update).
// The object under the pointer is the one, among objects with an enabled collider that contains the
// pointer's world point and at least one started, enabled handler, nearest the viewer (smallest z),
// then the one whose collider was made last. A press over a UI raycast target presses no object.
class PointerEvents : public FrameSystem {
public:
    Phase phase() const override { return Phase::Pointer; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override { pressed_.Reset(); }

    // The system of the current engine, made on first use; nullptr without an engine.
    static PointerEvents* Ensure();

    // The object a handler would be pressed on at this world point, or nullptr.
    static GameObject* ObjectAt(const Scene& scene, glm::vec2 world);
    // The object currently held down, or nullptr.
    GameObject* pressed() const;

private:
    Ref<GameObject> pressed_;
};

}  // namespace lumo
