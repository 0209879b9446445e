#pragma once
#include <cstdint>

namespace lumo {

// The game clock. Game code reads only this; the engine advances it once per frame, by a fixed
// step headless and by real elapsed time (in whole steps) in a window.
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static uint64_t frameCount() { return frameCount_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // The same clock before timeScale: it goes on while game time is frozen (a paused game's
    // dialogs). Headless it advances by the fixed step, so it is as reproducible as game time.
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    // Scales the game's dt; 0 freezes game time.
    static float timeScale;
    // Real seconds since the engine started: only for frame pacing and logs, never gameplay.
    static double realtimeSinceStartup();

private:
    friend class Engine;
    static void Reset();
    static void Advance(float unscaledDt);
    static double time_;
    static double unscaledTime_;
    static float deltaTime_;
    static float unscaledDeltaTime_;
    static uint64_t frameCount_;
};

}  // namespace lumo
