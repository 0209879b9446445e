/*
 * Each update adds a turn scaled by frame time and, if pulsing is on, sets a uniform scale on a
 * sine around the x scale read at Start.
 */
#include "scenes/Spinner.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace lumo {

void Spinner::Start() {
    baseScale_ = transform().localScale.x;
}

void Spinner::Update() {
    const float dt = Time::deltaTime();
    transform().localRotation =
        glm::angleAxis(glm::radians(degreesPerSecond * dt), glm::vec3(0, 0, 1)) * transform().localRotation;
    // Also keeps the division by period below from meeting zero.
    if (pulse != 0 && period > 0) {
        phase_ = std::fmod(phase_ + dt / period, 1.f);
        const float s = baseScale_ * (1 + pulse * std::sin(2 * std::numbers::pi_v<float> * phase_));
        transform().localScale = {s, s, s};
    }
}

}  // namespace lumo
