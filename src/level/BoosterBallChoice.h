#pragma once
#include <array>

#include "level/ShotPlanner.h"

namespace lumo {

// Which footer booster that makes a special ball of the loaded one (1 bomb, 2 wild balls, 3
// colour-changer) serves best on the field the planner has prepared. The bomb and the wild balls are
// worth what their best shot bursts now. The colour-changer bursts nothing itself but leaves a run of
// its colour for one later ball of that colour; it comes in a colour nobody knows in advance, so its
// run is the one its best shot would paint, on average over the level's colours. It is the right tool
// when that run is longer than anything the other two would burst.
class BoosterBallChoice {
public:
    static constexpr int BOMB = 1, WILD = 2, COLOR = 3;

    // `usable[k]`: the booster with id k could be pressed now; `colours`: the level's ball colours;
    // the colour-changer only for a run of at least `minRun`. -1 when none of the three is usable or
    // has a shot.
    static int Choose(ShotPlanner& planner, const std::array<bool, 5>& usable, int colours, float minRun = 0);
    // The run the colour-changer's best shot paints, on average over `colours` colours (0: no shot).
    static float PaintedRun(ShotPlanner& planner, int colours);
};

}  // namespace lumo
