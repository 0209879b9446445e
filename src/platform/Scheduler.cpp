/*
 * Runs delayed and repeating calls and resumes coroutines once they are due. Each clock has its
 * own queue, ordered by due time, and a rising sequence number shared by both tells new entries
 * from old. The Add functions and the awaitable types all end in Insert; RunDue then walks the
 * game queue and after it the unscaled one. An entry is taken out of its queue before it runs, so
 * a callback may add or cancel entries. Entries of a dead owner stay queued until they come up,
 * and are dropped then.
 */
#include "platform/Scheduler.h"

#include <cmath>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ObjectRegistry.h"
#include "platform/Time.h"

namespace lumo {

namespace {
// NaN, infinity and negative values all become 0, so an infinite delay means due at once, not
// never.
float Sanitize(float delay) {
    return std::isfinite(delay) && delay > 0 ? delay : 0.f;
}
}  // namespace

Scheduler& Scheduler::Current() {
    return Engine::Current().scheduler();
}

double Scheduler::Now(TimeClock clock) {
    return clock == TimeClock::Unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

// The delay counts from the clock's present time: 0.5 added at 10.0 is due at 10.5. The number
// handed back is the one Cancel(uint64_t) looks for.
uint64_t Scheduler::Insert(TimeClock clock, double delay, Entry e) {
    uint64_t seq = nextSeq_++;
    queues_[int(clock)].emplace(Key{Now(clock) + delay, seq}, std::move(e));
    return seq;
}

// An entry without an owner is never checked for a living one. With nextFrameAtLeast the entry
// waits for a later frame even when its time has already come; a minFrame of 0 sets no such limit.
uint64_t Scheduler::Add(ObjectId owner, std::string name, float delay, Fn fn, bool nextFrameAtLeast,
                        TimeClock clock) {
    Entry e;
    e.owner = owner;
    e.owned = !owner.IsNone();
    e.name = std::move(name);
    e.fn = std::move(fn);
    e.minFrame = nextFrameAtLeast ? Time::frameCount() + 1 : 0;
    return Insert(clock, Sanitize(delay), std::move(e));
}

// `delay` is the wait before the first call, `rate` the time between calls.
uint64_t Scheduler::AddRepeating(ObjectId owner, std::string name, float delay, float rate, Fn fn,
                                 TimeClock clock) {
    Entry e;
    e.owner = owner;
    e.owned = !owner.IsNone();
    e.name = std::move(name);
    e.fn = std::move(fn);
    e.repeating = true;
    e.rate = Sanitize(rate);
    return Insert(clock, Sanitize(delay), std::move(e));
}

// Always owned, so the resume is dropped when its owner is gone.
void Scheduler::AddResume(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h, float delay,
                          bool nextFrame, TimeClock clock) {
    Entry e;
    e.owner = owner;
    e.owned = true;
    e.rootId = rootId;
    e.handle = h;
    e.minFrame = nextFrame ? Time::frameCount() + 1 : 0;
    Insert(clock, Sanitize(delay), std::move(e));
}

// Due at once by time; minFrame alone puts off the first test of the predicate to the next frame.
void Scheduler::AddResumeWhen(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h,
                              std::function<bool()> pred) {
    Entry e;
    e.owner = owner;
    e.owned = true;
    e.rootId = rootId;
    e.handle = h;
    e.until = std::move(pred);
    e.minFrame = Time::frameCount() + 1;
    Insert(TimeClock::Game, 0, std::move(e));
}

void Scheduler::Cancel(ObjectId owner, const std::string& name) {
    for (Queue& q : queues_)
        std::erase_if(q, [&](const auto& kv) {
            // Entries with a handle are coroutine resumes, which cancelling by owner or name
            // leaves alone.
            return kv.second.owner == owner && !kv.second.handle && kv.second.name == name;
        });
}

void Scheduler::CancelAll(ObjectId owner) {
    for (Queue& q : queues_)
        std::erase_if(q, [&](const auto& kv) { return kv.second.owner == owner && !kv.second.handle; });
}

// Goes by number alone, so it removes coroutine resumes too; an unknown number does nothing.
void Scheduler::Cancel(uint64_t entryId) {
    for (Queue& q : queues_)
        for (auto it = q.begin(); it != q.end(); ++it)
            if (it->first.seq == entryId) {
                q.erase(it);
                return;
            }
}

// The owner is checked because entries of a dead one may still be queued.
bool Scheduler::Has(ObjectId owner, const std::string& name) const {
    for (const Queue& q : queues_)
        for (auto& [k, e] : q)
            if (e.owner == owner && !e.handle && e.name == name && OwnerAlive(e)) return true;
    return false;
}

bool Scheduler::OwnerAlive(const Entry& e) const {
    if (!e.owned) return true;
    Object* o = ObjectRegistry::Resolve(e.owner);
    return o && !o->IsDestroyed();
}

// The owner is asked whether the root still runs before the handle is used, so a resume left over
// from a stopped coroutine has no effect.
void Scheduler::Resume(const Entry& e) {
    auto* owner = dynamic_cast<Component*>(ObjectRegistry::Resolve(e.owner));
    if (!owner || owner->IsDestroyed() || !owner->IsCoroutineRunning(e.rootId)) return;
    e.handle.resume();
    owner->ReapCoroutine(e.rootId);
}

void Scheduler::RunDue(double now, uint64_t frame) {
    RunDue(now, Time::unscaledTimeAsDouble(), frame);
}

void Scheduler::RunDue(double now, double unscaledNow, uint64_t frame) {
    const uint64_t limit = nextSeq_;  // entries added during this pass wait for the next one
    // Both queues share one limit, so an unscaled entry added by a game-time callback also waits
    // for the next pass.
    RunQueue(queues_[int(TimeClock::Game)], now, frame, limit);
    RunQueue(queues_[int(TimeClock::Unscaled)], unscaledNow, frame, limit);
}

void Scheduler::RunQueue(Queue& queue, double now, uint64_t frame, uint64_t limit) {
    for (auto it = queue.begin(); it != queue.end() && it->first.due <= now;) {
        // Entries held back stay in place and the walk goes on, since later ones may be ready.
        if (it->first.seq >= limit || it->second.minFrame > frame) {
            ++it;
            continue;
        }
        // The key is kept because the callback may change the queue and leave no iterator to
        // trust; upper_bound(key) then finds the next entry, whatever was added or erased.
        Key key = it->first;
        Entry e = std::move(it->second);
        queue.erase(it);
        if (!OwnerAlive(e)) {
            it = queue.upper_bound(key);
            continue;
        }
        if (e.handle) {
            if (e.until && !e.until()) {
                // not yet: look again next frame
                e.minFrame = frame + 1;
                // The new number is at or above `limit`, so this walk passes the entry over and
                // the predicate is tried once per pass.
                queue.emplace(Key{now, nextSeq_++}, std::move(e));
            } else {
                Resume(e);
            }
        } else if (e.repeating) {
            // Copied, because e is moved into the queue and the call may erase that entry while it
            // is still running.
            Fn fn = e.fn;
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with rate 0.5 and run at 1.07, the next call is due at 1.5. After a long gap the
            // missed calls are made up one per pass. A rate of 0 means once per frame.
            double next = e.rate > 0 ? key.due + e.rate : now;
            if (e.rate <= 0) e.minFrame = frame + 1;
            // Re-queue first, so the call itself may cancel its own repetition.
            queue.emplace(Key{next, nextSeq_++}, std::move(e));
            fn();
        } else {
            e.fn();
        }
        it = queue.upper_bound(key);
    }
}

// Zero, negative or non-finite seconds become a wait for the next frame; a positive time depends
// on the clock alone.
void Wait::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResume(h.promise().owner, h.promise().rootId, h, seconds,
                                   !(std::isfinite(seconds) && seconds > 0));
}

void WaitUnscaled::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResume(h.promise().owner, h.promise().rootId, h, seconds,
                                   !(std::isfinite(seconds) && seconds > 0), TimeClock::Unscaled);
}

// The zero delay makes it due at once, so only the frame number holds it back.
void NextFrame::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResume(h.promise().owner, h.promise().rootId, h, 0, true);
}

void WaitUntil::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResumeWhen(h.promise().owner, h.promise().rootId, h, pred);
}

}  // namespace lumo
