#pragma once
#include "platform/Component.h"

namespace lumo {

// Keeps a decoration alive on screen: turns it about the screen axis and lets its scale breathe.
class Spinner : public Component {
public:
    Spinner() = default;
    Spinner(float turnRate, float scaleSwing = 0, float swingPeriod = 1)
        : degreesPerSecond(turnRate), pulse(scaleSwing), period(swingPeriod) {}

    float degreesPerSecond = 90;
    // Relative scale swing (0.1 = +-10 %) over `period` seconds.
    float pulse = 0;
    float period = 1;

    void Start() override;
    void Update() override;

private:
    float baseScale_ = 1;
    float phase_ = 0;
};

}  // namespace lumo
