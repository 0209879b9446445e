#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

#include "level/ShotPlanner.h"
#include "platform/FrameSystem.h"
#include "platform/Ref.h"

namespace lumo {

class BallShooter;
class Engine;

// Plays the level as a person would, through the pointer and the secondary button of
// Engine::input(): each time the cannon may fire it looks at the field, asks the planner for the
// best shot of the loaded ball and of the next one, swaps when the next is clearly better, then
// taps the field on the chosen flight line. It waits while the level is not being played or anything
// else runs. Deterministic: it keeps no clock but game time and draws no random numbers.
class AutoPlayer : public FrameSystem {
public:
    // How much better the next ball's best shot must be before it swaps.
    static constexpr float SWAP_MARGIN = 40.f;

    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override;

    // Shots that left the cannon since the level started.
    int shots() const { return shots_; }
    // Swaps it asked for.
    int swaps() const { return swaps_; }
    // The last plan it fired on (for the tests and the window's curious).
    const ShotPlanner::Plan& lastPlan() const { return lastPlan_; }

    // The picture of the field the planner reads, from the running level scene; false without a
    // level controller or a shooter.
    bool Look(ShotPlanner::View& view);

private:
    void CountShots(BallShooter& shooter);
    // A point on the flight line to press on: on the field, off the cannon and off the interface.
    bool TouchPoint(const ShotPlanner::Plan& plan, const ShotPlanner::View& view, glm::vec3& out) const;

    std::unordered_map<uint64_t, glm::vec3> lastPositions_;
    std::unordered_map<uint64_t, glm::vec3> positions_;
    double lastTime_ = -1;
    Ref<class Sphere> lastFlying_;
    bool swappedForThisShot_ = false;
    int waitFrames_ = 0;
    int shots_ = 0;
    int swaps_ = 0;
    ShotPlanner::Plan lastPlan_;
};

}  // namespace lumo
