#pragma once
#include <cstdint>
#include <functional>

namespace lumo {

class Engine;
class FrameStats;

// Drives the engine. Headless and off-screen runs take fixed 1/60 s steps back to back. A window
// turns real time into whole 1/60 s steps: the steps due since the last displayed frame run (at most
// kMaxStepsPerFrame; the rest of a long stall is dropped) and only the last of them draws, so a slow
// frame catches up without drawing pictures nobody sees. While the application is paused each frame
// only reads the window's events and repaints, one frame's sleep apart; the time away is dropped,
// so play goes on from where it stood.
// When the engine has a FrameStats system (added before the loop is made), each displayed frame's
// work time on the real clock goes into it: a fixed step, or a window frame with its catch-up steps.
class FrameLoop {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 5;

    explicit FrameLoop(Engine& engine);

    // One step; `draw` tells the render system whether this step's frame is shown. A paused frame
    // is not a step. Returns whether the game advanced.
    bool Step(bool draw = true);
    // Steps that run while a window still shows its loading frame, before play is shown: the new
    // scene's own start (a level reads its record, then paints its backdrop and tracks). Neither
    // shown nor timed; the scene is then drawn once unseen, so the first frame shown has its
    // pictures ready. Returns the steps run.
    int Prepare(int steps);
    // `frames` frames (or until the game quits), each drawn. Returns the frames run.
    int RunFixed(int frames);
    // One displayed frame after `realSeconds` of real time. `maxSteps` (when >= 0) also caps the steps.
    // Returns the steps run (none while paused).
    int AdvanceRealtime(double realSeconds, int maxSteps = -1);
    // Displayed frames on `clock` (seconds) until the game quits or `frames` steps have run
    // (frames < 0: no limit; paused frames do not count). Frames come no faster than the engine's
    // target frame rate (and never faster than the steps); between them, and whenever no step is due
    // (always while paused), it waits with `sleep` (seconds). Returns the steps run.
    int RunRealtime(int frames, std::function<double()> clock, std::function<void(double)> sleep);
    // The same on the real clock.
    int RunRealtime(int frames = -1);

    // Real seconds between two displayed frames: the engine's target rate, kept between one step
    // and the longest catch-up of one frame, so a low rate never drops game time.
    double FrameInterval() const;

    double pendingTime() const { return accumulator_; }
    // Steps that advanced the game.
    uint64_t stepsRun() const { return steps_; }

private:
    bool StepUntimed(bool draw);
    int AdvanceUntimed(double realSeconds, int maxSteps);

    Engine& engine_;
    FrameStats* stats_ = nullptr;
    double accumulator_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace lumo
