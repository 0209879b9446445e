/*
 * Ranks the usable special balls by asking the planner for each one's best shot, then lets the
 * colour-changer's average run compete with the most balls the others would burst.
 */
#include "level/BoosterBallChoice.h"

#include <algorithm>

namespace lumo {

float BoosterBallChoice::PaintedRun(ShotPlanner& planner, int colours) {
    if (colours <= 0) return 0;
    float sum = 0;
    for (int c = 0; c < colours; ++c) {
        const ShotPlanner::Plan plan = planner.Best(Sphere::Type::Color, c);
        // A colour whose best shot takes an item paints nothing.
        if (plan.valid && plan.item < 0) sum += float(plan.run);
    }
    // Colours without a painting shot still count in the divisor: runs of 6 and 4 among four
    // colours average 2.5.
    return sum / float(colours);
}

int BoosterBallChoice::Choose(ShotPlanner& planner, const std::array<bool, 5>& usable, int colours,
                              float minRun) {
    int chosen = -1;
    float best = 0;
    int burst = 0;  // the most balls the bomb or the wild balls would burst
    for (int id : {BOMB, WILD}) {
        if (!usable[size_t(id)]) continue;
        const ShotPlanner::Plan plan =
            planner.Best(id == BOMB ? Sphere::Type::Bomb : Sphere::Type::MultiColor);
        if (!plan.valid) continue;
        burst = std::max(burst, plan.exploded);
        // The comparison is strict, so on equal values the bomb, tried first, is kept.
        if (chosen < 0 || plan.value > best) chosen = id, best = plan.value;
    }
    if (usable[COLOR]) {
        const float run = PaintedRun(planner, colours);
        if (run > 0 && run >= minRun && (chosen < 0 || run > float(burst))) chosen = COLOR;
    }
    return chosen;
}

}  // namespace lumo
