#pragma once
#include <chrono>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "util/Random.h"

namespace lumo {

// Small helpers shared across the game. Every random draw goes through lumo::Random.
class CUtils {
public:
    // A weighted random index: s = sum of the weights, x = uniform [0, 1] * s; the first i with
    // x < weights[i] (subtracting weights[i] from x after each miss), else the last index.
    // All weights zero gives the last index; an empty list gives -1.
    static int ChooseRandomWithProbs(const std::vector<float>& weights);

    // A uniformly chosen element; a default-constructed T for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& items) {
        if (items.empty()) return T{};
        return items[size_t(Random::Range(0, int(items.size())))];
    }

    // The midpoint of a and b moved by d along the unit vector (-(b - a).y, (b - a).x, 0); the
    // midpoint itself when a and b share x and y (there is no sideways direction then).
    static glm::vec3 GetMiddlePoint(const glm::vec3& a, const glm::vec3& b, float d);

    // Squared distance at most 1e-7.
    static bool EqualVector3(const glm::vec3& a, const glm::vec3& b);

    // |x| beyond half the visible width plus margin, or |y| beyond half the visible height plus
    // margin, for the current engine's camera (the design camera when no engine runs).
    static bool IsOutOfScreen(const glm::vec3& position, float margin);

    // True when a UI raycast target lies under the current pointer position.
    static bool IsPointerOverUIObject();

    // Goes to the scene called `name`: through the screen fader when asked and there is one, else at
    // the end of this frame. Refused with a log line, changing nothing, when no scene has that name
    // or while another change is under way (a fade, or a change already asked for this frame): a
    // double press changes the scene once. True when the change was taken.
    static bool LoadScene(const std::string& name, bool useFader = true);
    // LoadScene with the scene that is running.
    static bool ReloadScene(bool useFader = true);

    // Seconds since 1 January 1970 00:00 on the local clock (local time, not UTC).
    static double GetCurrentTime();
    // The same reading for a given instant, in the process's time zone.
    static double LocalSecondsSinceEpoch(std::chrono::system_clock::time_point when);
};

}  // namespace lumo
