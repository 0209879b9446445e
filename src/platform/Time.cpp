/*
 * Holds the clock's shared static state; Advance sanitises its inputs, then moves the scaled and
 * unscaled totals together.
 */
#include "platform/Time.h"

#include <chrono>
#include <cmath>

namespace lumo {

double Time::time_ = 0;
double Time::unscaledTime_ = 0;
float Time::deltaTime_ = 0;
float Time::unscaledDeltaTime_ = 0;
uint64_t Time::frameCount_ = 0;
float Time::timeScale = 1.f;

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::Reset() {
    time_ = 0;
    unscaledTime_ = 0;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    frameCount_ = 0;
    timeScale = 1.f;
}

void Time::Advance(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    // A negative or non-finite timeScale counts as 0 here but stays stored as set. With dt 0.02
    // and scale 0.5, time_ gains 0.01 and unscaledTime_ 0.02.
    float scale = std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0.f;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * scale;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDt;
    ++frameCount_;
}

}  // namespace lumo
