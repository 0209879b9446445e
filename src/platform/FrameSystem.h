#pragma once

namespace lumo {

class Engine;

// An engine service that runs once per frame at a fixed point of the frame order
// (tweens, trigger contacts, rendering). Systems are kept by the engine in registration order.
// Pointer runs once the frame's input is latched, before any Update.
class FrameSystem {
public:
    // Pointer stays last: the engine keeps one list of systems per phase.
    enum class Phase { Input, Tweens, Triggers, Render, Pointer };
    virtual ~FrameSystem() = default;
    virtual Phase phase() const = 0;
    virtual void OnFrame(Engine& engine) = 0;
    // While the application is paused only the Render phase and the systems that answer true here
    // run (the window's own events, so that it still answers and notices its return).
    virtual bool runsWhilePaused() const { return false; }
    // Called when the scene changes, after the old scene's objects are removed.
    virtual void OnSceneChanged(Engine& engine) {}
};

}  // namespace lumo
