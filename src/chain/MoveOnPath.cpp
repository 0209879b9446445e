/*
 * Start settles the point list and launches the first leg; each finished tween calls
 * MoveToPointComplete again, so the walk keeps itself going until that method returns without
 * starting a tween.
 */
#include "chain/MoveOnPath.h"

#include <algorithm>

#include "platform/Tween.h"

namespace lumo {

void MoveOnPath::Start() {
    // Waypoints already set win over the markers; markers that are gone are skipped and the rest
    // close up.
    if (!waypoints) {
        std::vector<glm::vec3> points;
        for (const auto& marker : paths)
            if (GameObject* m = marker.get()) points.push_back(m->transform().position());
        waypoints = std::move(points);
    }
    MoveToPointComplete();
}

void MoveOnPath::MoveToPointComplete() {
    if (!waypoints || waypoints->empty()) return;
    const int last = int(waypoints->size()) - 1;
    if (last == 0) {
        // One point: nowhere to go beyond it, so arrive there once and stay.
        if (currentIndex == 0 && transform().position() == (*waypoints)[0]) return;
        currentIndex = 0;
    } else {
        switch (tweenArgs.loopType) {
            case LoopType::none:
                if (currentIndex >= last) return;
                currentIndex += 1;
                break;
            case LoopType::loop:
                // With four points, index 3 wraps to (3 + 1) % 4 = 0.
                currentIndex = (currentIndex + 1) % (last + 1);
                break;
            case LoopType::pingPong:
                // The direction flips before the step, so an end point isn't visited twice in a
                // row: three points give 0, 1, 2, 1, 0, 1.
                if (plus == -1 && currentIndex <= 0)
                    plus = 1;
                else if (currentIndex >= last)
                    plus = -plus;
                currentIndex += plus;
                break;
            default:
                break;
        }
        // Guards the lookup below against an index set from outside or a list that became shorter.
        if (currentIndex < 0 || currentIndex > last) currentIndex = std::clamp(currentIndex, 0, last);
    }
    TweenParams p;
    p.speed = tweenArgs.speed;
    p.ease = tweenArgs.easeType;
    p.owner = id();
    p.onComplete = [this] { MoveToPointComplete(); };
    Tween::MoveTo(gameObject(), (*waypoints)[currentIndex], std::move(p));
}

}  // namespace lumo
