#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/TweenParams.h"

namespace lumo {

class GameObject;

// The game's way to animate: forwards to the current engine's TweenManager (made on first use).
// Each start returns the tween's id, or 0 when nothing was started (see TweenManager for the rules).
class Tween {
public:
    static uint64_t MoveTo(GameObject* target, glm::vec3 position, TweenParams params = {});
    static uint64_t MoveAlongPath(GameObject* target, std::vector<glm::vec3> points, TweenParams params = {});
    static uint64_t ScaleTo(GameObject* target, glm::vec3 scale, TweenParams params = {});
    static uint64_t ValueTo(GameObject* target, float from, float to, TweenParams params = {});
    static void Stop(GameObject* target);
    static void Stop(uint64_t id);
    static bool IsTweening(GameObject* target);
};

}  // namespace lumo
