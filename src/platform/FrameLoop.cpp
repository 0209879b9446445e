/*
 * Feeds the engine fixed 1/60 s steps and decides which of them are drawn and timed. RunRealtime
 * paces the displayed frames and passes the elapsed time to AdvanceRealtime, which saves it in
 * accumulator_ and spends it in whole steps. Each step goes through StepUntimed, which keeps the
 * step count. Timing sits outside it, in Step and AdvanceRealtime, so a frame with several
 * catch-up steps is recorded once.
 */
#include "platform/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/RenderSystem.h"
#include "platform/Time.h"

namespace lumo {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

FrameLoop::FrameLoop(Engine& engine) : engine_(engine), stats_(engine.FindSystem<FrameStats>()) {}

bool FrameLoop::Step(bool draw) {
    if (!stats_) return StepUntimed(draw);
    const Clock::time_point start = Clock::now();
    const bool advanced = StepUntimed(draw);
    stats_->Record(MillisecondsSince(start));
    return advanced;
}

bool FrameLoop::StepUntimed(bool draw) {
    RenderSystem* rs = engine_.FindSystem<RenderSystem>();
    if (rs) rs->SetDrawing(draw);
    const bool advanced = engine_.Step(float(kStep));
    // Drawing is switched back on, so an undrawn step does not affect a later frame.
    if (rs) rs->SetDrawing(true);
    if (advanced) ++steps_;
    return advanced;
}

int FrameLoop::Prepare(int steps) {
    int n = 0;
    for (int i = 0; i < steps && !engine_.quitRequested(); ++i) n += StepUntimed(false) ? 1 : 0;
    // Drawn once unseen: the first frame shown finds every picture sent and the still layers made.
    if (RenderSystem* rs = engine_.FindSystem<RenderSystem>(); rs && n > 0) rs->DrawUnshown(engine_);
    return n;
}

// Counts frames, not steps: a paused frame adds to the result here but not to stepsRun().
int FrameLoop::RunFixed(int frames) {
    int n = 0;
    for (; n < frames && !engine_.quitRequested(); ++n) Step(true);
    return n;
}

int FrameLoop::AdvanceRealtime(double realSeconds, int maxSteps) {
    if (!stats_) return AdvanceUntimed(realSeconds, maxSteps);
    const Clock::time_point start = Clock::now();
    const uint64_t stepsBefore = steps_;
    // Read before the call, since the frame itself may change the paused state.
    const bool paused = engine_.applicationPaused();
    const int run = AdvanceUntimed(realSeconds, maxSteps);
    // A call with no step due shows no frame; a paused frame is still shown.
    if (paused || steps_ != stepsBefore) stats_->Record(MillisecondsSince(start));
    return run;
}

int FrameLoop::AdvanceUntimed(double realSeconds, int maxSteps) {
    if (engine_.applicationPaused()) {
        // The time away is not play time: nothing catches up on return.
        accumulator_ = 0;
        StepUntimed(true);
        return 0;
    }
    // A NaN or infinite value would stay in the accumulator for good, and a negative one would
    // take away time already saved.
    if (std::isfinite(realSeconds) && realSeconds > 0) accumulator_ += realSeconds;
    // A hair of tolerance so that exactly one step of real time counts as one step.
    int due = int(std::floor(accumulator_ / kStep + 1e-6));
    if (due <= 0) return 0;
    // Takes off every due step, including those the caps below drop. After 0.25 s, 15 steps are
    // due, 5 run and 10 are forgotten. The tolerance above can push the rest just under zero,
    // hence the max.
    accumulator_ = std::max(0.0, accumulator_ - due * kStep);
    int n = std::min(due, kMaxStepsPerFrame);
    if (maxSteps >= 0) n = std::min(n, maxSteps);
    int run = 0;
    for (int i = 0; i < n && !engine_.quitRequested() && !engine_.applicationPaused(); ++i)
        run += StepUntimed(i == n - 1) ? 1 : 0;
    return run;
}

double FrameLoop::FrameInterval() const {
    const int rate = engine_.targetFrameRate();
    if (rate <= 0) return kStep;
    // A rate of 30 gives 1/30 s; 144 is held at 1/60 s and 5 at 5/60 s.
    return std::clamp(1.0 / rate, kStep, kMaxStepsPerFrame * kStep);
}

int FrameLoop::RunRealtime(int frames, std::function<double()> clock, std::function<void(double)> sleep) {
    int total = 0;
    double last = clock();
    double shown = last;  // when the last displayed frame was due
    while (!engine_.quitRequested() && (frames < 0 || total < frames)) {
        double now = clock();
        const double interval = FrameInterval();
        // The small margin keeps rounding from causing one more tiny sleep. After a sleep the
        // clock is read again, as the wait may not have been exact.
        if (now - shown < interval - 1e-9) {
            sleep(interval - (now - shown));
            continue;
        }
        shown = now;
        double elapsed = now - last;
        last = now;
        // Passes on the steps still allowed, so the total cannot exceed `frames`.
        int n = AdvanceRealtime(elapsed, frames < 0 ? -1 : frames - total);
        total += n;
        // Waits out the rest of the current step, at least a millisecond. While paused the
        // accumulator is 0, so the wait is a whole step.
        if (n == 0) sleep(std::max(0.001, kStep - accumulator_));
    }
    return total;
}

int FrameLoop::RunRealtime(int frames) {
    return RunRealtime(
        frames, [] { return Time::realtimeSinceStartup(); },
        [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
}

}  // namespace lumo
