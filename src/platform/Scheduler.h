#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Co.h"
#include "platform/ObjectId.h"
#include "platform/TimeClock.h"

namespace lumo {

// The one queue, ordered by due time, behind delayed calls, Timer.Schedule and coroutine waits.
// Entries hold their owner by id; an entry whose owner is gone (destroyed or freed) is dropped
// when it comes due. Entries added while the queue runs wait for the next frame's pass.
// Each entry counts on one clock: game time, or unscaled time (which runs while the game is
// paused). In a pass the game-time entries run first, then the unscaled ones.
class Scheduler {
public:
    using Fn = std::function<void()>;

    // Runs fn once `delay` seconds of game time from now. With nextFrameAtLeast the entry never
    // runs in the frame that added it. A negative or NaN delay counts as 0.
    // A repeating entry (rate given) runs again every `rate` seconds; a rate of 0, below 0 or
    // NaN means once every frame.
    uint64_t Add(ObjectId owner, std::string name, float delay, Fn fn, bool nextFrameAtLeast = false,
                 TimeClock clock = TimeClock::Game);
    uint64_t AddRepeating(ObjectId owner, std::string name, float delay, float rate, Fn fn,
                          TimeClock clock = TimeClock::Game);
    // Resumes a suspended coroutine after `delay` (0 with nextFrame: in the next frame).
    void AddResume(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h, float delay,
                   bool nextFrame, TimeClock clock = TimeClock::Game);
    // Resumes the coroutine in the first due pass where pred() is true (checked once a frame).
    void AddResumeWhen(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h,
                       std::function<bool()> pred);

    void Cancel(ObjectId owner, const std::string& name);
    void CancelAll(ObjectId owner);
    void Cancel(uint64_t entryId);
    bool Has(ObjectId owner, const std::string& name) const;
    size_t size() const { return queues_[0].size() + queues_[1].size(); }
    void Clear() {
        queues_[0].clear();
        queues_[1].clear();
    }

    // Runs every entry due by its clock (game time `now`, unscaled time `unscaledNow`) that was
    // queued before this pass began. Without unscaledNow, Time's unscaled clock is read.
    void RunDue(double now, uint64_t frame);
    void RunDue(double now, double unscaledNow, uint64_t frame);

    static Scheduler& Current();

private:
    struct Key {
        double due;
        uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Entry {
        ObjectId owner;
        bool owned = false;
        std::string name;
        Fn fn;
        bool repeating = false;
        float rate = 0;
        uint64_t minFrame = 0;
        // coroutine resumption
        uint64_t rootId = 0;
        std::coroutine_handle<CoPromise> handle;
        std::function<bool()> until;
    };
    using Queue = std::map<Key, Entry>;
    uint64_t Insert(TimeClock clock, double delay, Entry e);
    bool OwnerAlive(const Entry& e) const;
    void Resume(const Entry& e);
    void RunQueue(Queue& queue, double now, uint64_t frame, uint64_t limit);
    static double Now(TimeClock clock);

    Queue queues_[2];  // by TimeClock
    uint64_t nextSeq_ = 1;
};

}  // namespace lumo
