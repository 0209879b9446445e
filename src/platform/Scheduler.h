#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Co.h"
#include "platform/ObjectId.h"

namespace lumo {

// The one queue, ordered by due time, behind delayed calls, Timer.Schedule and coroutine waits.
// Entries hold their owner by id; an entry whose owner is gone (destroyed or freed) is dropped
// when it comes due. Entries added while the queue runs wait for the next frame's pass.
class Scheduler {
public:
    using Fn = std::function<void()>;

    // Runs fn once `delay` seconds of game time from now. With nextFrameAtLeast the entry never
    // runs in the frame that added it. A negative or NaN delay counts as 0.
    // A repeating entry (rate given) runs again every `rate` seconds; a rate of 0, below 0 or
    // NaN means once every frame.
    uint64_t Add(ObjectId owner, std::string name, float delay, Fn fn, bool nextFrameAtLeast = false);
    uint64_t AddRepeating(ObjectId owner, std::string name, float delay, float rate, Fn fn);
    // Resumes a suspended coroutine after `delay` (0 with nextFrame: in the next frame).
    void AddResume(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h, float delay, bool nextFrame);
    // Resumes the coroutine in the first due pass where pred() is true (checked once a frame).
    void AddResumeWhen(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h, std::function<bool()> pred);

    void Cancel(ObjectId owner, const std::string& name);
    void CancelAll(ObjectId owner);
    void Cancel(uint64_t entryId);
    bool Has(ObjectId owner, const std::string& name) const;
    size_t size() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

    // Runs every entry due at `now` that was queued before this pass began.
    void RunDue(double now, uint64_t frame);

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
    uint64_t Insert(double due, Entry e);
    bool OwnerAlive(const Entry& e) const;
    void Resume(const Entry& e);

    std::map<Key, Entry> queue_;
    uint64_t nextSeq_ = 1;
    uint64_t frame_ = 0;
    double now_ = 0;
};

}  // namespace lumo
