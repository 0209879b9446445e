#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/FrameSystem.h"
#include "platform/Ref.h"
#include "util/Subscription.h"

namespace lumo {

class MainController;
class Sphere;

// Prints one line on standard output at every level end, the same in a window as headless:
//
//   autoplay level=1 seed=1 result=won score=36998 stars=3 shots=30 seconds=35.250 holes=0 bonus=3000
//   boosters=1 items=2
//
// (one line).
// The first word says who played ("autoplay" for the autoplayer, "play" for a person or a script).
// The line waits until every bonus flight of the level has reached the score, so the score is the
// one the screen ends on; a scene change or the end of the run prints a waiting line at once, with
// the points still in flight counted. `seconds` is the game time from the level's start to its end;
// `boosters` counts the footer boosters spent and ultimates fired, `items` the field items shots took,
// as the level told them.
class LevelResultLine : public FrameSystem {
public:
    struct Result {
        std::string outcome;  // "won", "lost", or "unfinished" for a level that was stopped
        int level = 0;
        int score = 0;
        int stars = -1;  // -1: the level has no score bar
        int shots = 0;
        double seconds = 0;
        int holes = 0;  // balls that fell into the hole
        int bonus = 0;  // bonus points, those still in flight too
        int boosters = 0;
        int items = 0;
    };

    // A run that stops at a level end waits at most this long for the bonus flights.
    static constexpr double MAX_SETTLE_SECONDS = 10;

    LevelResultLine(std::string who, uint64_t seed) : who_(std::move(who)), seed_(seed) {}

    Phase phase() const override { return Phase::Render; }
    void OnFrame(Engine& engine) override;
    void OnSceneChanged(Engine& engine) override { Flush(); }

    // Prints the line of a level that has ended and still waits for its flights.
    void Flush();
    // Prints the line of the running level as it stands now ("unfinished" unless it has ended);
    // false when no level runs.
    bool PrintNow();

    // Told just before a line is printed.
    std::function<void(const Result&)> beforePrint;

    // Lines printed so far.
    int printed() const { return printed_; }
    // The running level has ended and its line is out.
    bool done() const { return ended_ && lineOut_; }

    std::string Line(const Result& r) const;

private:
    void Track(MainController& mc);
    Result Snapshot(MainController& mc) const;
    void Print(const Result& r);

    std::string who_;
    uint64_t seed_;
    Ref<MainController> level_;
    Ref<Sphere> lastFlying_;
    int shots_ = 0;
    int boosters_ = 0, items_ = 0;
    Subscription boosterUsed_, itemTaken_;
    bool ended_ = false;
    bool lineOut_ = false;
    Result last_;  // the ended level as it stood in its latest frame
    int printed_ = 0;
};

}  // namespace lumo
