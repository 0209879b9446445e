#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "level/ShotPlanner.h"
#include "platform/FrameSystem.h"
#include "platform/Ref.h"

namespace lumo {

class BallShooter;
class Engine;
class FooterBooster;
class MainController;

// Plays the level as a person would, through the pointer and the secondary button of
// Engine::input(). When a ball is loaded and the cannon may fire, it looks at the field once and asks
// the planner for the best shot of the loaded ball and of the next one, swaps when the next is clearly
// better (the ball swapped in is then loaded, and planned anew), then taps the field on the chosen
// flight line. A plan carried into a later frame (no tap could be made, the shot did not leave) is
// only checked again: is its ball still there and the line still clear; a plan that fails the check
// is made anew. While no ball is on the field, or no aim touches one, it looks again every few
// frames. Field items are shots like any other: the planner weighs what each does against the
// loaded ball's best place in the chain. With the field just looked at, it presses the ultimate
// once charged, and a footer booster the stock allows when a chain's front is near the hole (keys,
// as a player would: U, and 1-5 for the boosters 0-4). It waits while the level is not being played or
// anything else runs. Deterministic: it keeps no clock but game time and draws no random numbers.
class AutoPlayer : public FrameSystem {
public:
    // How much better the next ball's best shot must be before it swaps.
    static constexpr float SWAP_MARGIN = 40.f;
    // Frames between looks while no shot touches a ball.
    static constexpr int RETRY_FRAMES = 6;
    // A footer booster is pressed when a chain's front ball is this much track from its hole, at
    // most one every BOOSTER_GAP seconds; the field is looked at again BOOSTER_WAIT_FRAMES later.
    static constexpr float NEAR_HOLE = 4.f;
    static constexpr float BOOSTER_GAP = 3.f;
    static constexpr int BOOSTER_WAIT_FRAMES = 3;

    // Whether it presses footer boosters and the ultimate (field items it shoots either way).
    bool useBoosters = true;

    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override;

    // Shots that left the cannon since the level started.
    int shots() const { return shots_; }
    // Swaps it asked for.
    int swaps() const { return swaps_; }
    // Looks at the whole field for a loaded ball (each plans that ball and the next one).
    int plans() const { return plans_; }
    // Older plans checked again, and those of them that failed the check.
    int rechecks() const { return rechecks_; }
    int dropped() const { return dropped_; }
    // The last plan it fired on (for the tests and the window's curious).
    const ShotPlanner::Plan& lastPlan() const { return lastPlan_; }
    const ShotPlanner& planner() const { return planner_; }

    // The picture of the field the planner reads, from the running level scene; false without a
    // level controller or a shooter.
    bool Look(ShotPlanner::View& view);

private:
    // A plan for one loaded ball, as it was when planned.
    struct BallPlan {
        uint64_t ball = 0;  // 0: none
        Sphere::Type type = Sphere::Type::Sphere1;
        ShotPlanner::Plan plan;
    };

    void CountShots(BallShooter& shooter);
    // Presses the ultimate when charged, or a footer booster the stock allows when a chain is near
    // the hole, or a colour-changer away from it when neither ball bursts anything and painting
    // leaves a long run (the field must have just been looked at); true when a key went down.
    bool PressBooster(Engine& engine, MainController& mc, const Sphere& current, bool nextWeak);
    FooterBooster* Footer(MainController& mc, int id);
    void Remember(MainController& mc);
    // Plans the loaded ball and the next one anew.
    void PlanAnew(Sphere& current, Sphere* next);
    // A point on the flight line to press on: on the field, off the cannon and off the interface.
    bool TouchPoint(const ShotPlanner::Plan& plan, const ShotPlanner::View& view, glm::vec3& out) const;

    // Ball places in this frame and the one before, by ball, so that motion can be read at a look.
    struct Place {
        uint64_t ball;
        glm::vec3 at;
    };
    std::vector<Place> places_, lastPlaces_;
    bool onField_ = false;  // some ball a shot could be aimed at is on the field
    std::vector<float> rest_;
    double lastTime_ = -1;
    Ref<class Sphere> lastFlying_;
    bool swappedForThisShot_ = false;
    int waitFrames_ = 0;
    int shots_ = 0;
    int swaps_ = 0;
    int plans_ = 0, rechecks_ = 0, dropped_ = 0;
    BallPlan current_, next_;
    ShotPlanner::View view_;
    ShotPlanner planner_;
    ShotPlanner::Plan lastPlan_;
    // The level's footer boosters by id, found once per level.
    std::array<Ref<FooterBooster>, 5> footer_;
    Ref<MainController> footerOf_;
    float lastBoosterAt_ = -1e9f;
};

}  // namespace lumo
