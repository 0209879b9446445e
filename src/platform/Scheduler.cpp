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
float Sanitize(float delay) { return std::isfinite(delay) && delay > 0 ? delay : 0.f; }
}  // namespace

Scheduler& Scheduler::Current() { return Engine::Current().scheduler(); }

uint64_t Scheduler::Insert(double due, Entry e) {
    uint64_t seq = nextSeq_++;
    queue_.emplace(Key{due, seq}, std::move(e));
    return seq;
}

uint64_t Scheduler::Add(ObjectId owner, std::string name, float delay, Fn fn, bool nextFrameAtLeast) {
    Entry e;
    e.owner = owner;
    e.owned = !owner.IsNone();
    e.name = std::move(name);
    e.fn = std::move(fn);
    e.minFrame = nextFrameAtLeast ? Time::frameCount() + 1 : 0;
    return Insert(Time::timeAsDouble() + Sanitize(delay), std::move(e));
}

uint64_t Scheduler::AddRepeating(ObjectId owner, std::string name, float delay, float rate, Fn fn) {
    Entry e;
    e.owner = owner;
    e.owned = !owner.IsNone();
    e.name = std::move(name);
    e.fn = std::move(fn);
    e.repeating = true;
    e.rate = Sanitize(rate);
    return Insert(Time::timeAsDouble() + Sanitize(delay), std::move(e));
}

void Scheduler::AddResume(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h, float delay,
                          bool nextFrame) {
    Entry e;
    e.owner = owner;
    e.owned = true;
    e.rootId = rootId;
    e.handle = h;
    e.minFrame = nextFrame ? Time::frameCount() + 1 : 0;
    Insert(Time::timeAsDouble() + Sanitize(delay), std::move(e));
}

void Scheduler::AddResumeWhen(ObjectId owner, uint64_t rootId, std::coroutine_handle<CoPromise> h,
                              std::function<bool()> pred) {
    Entry e;
    e.owner = owner;
    e.owned = true;
    e.rootId = rootId;
    e.handle = h;
    e.until = std::move(pred);
    e.minFrame = Time::frameCount() + 1;
    Insert(Time::timeAsDouble(), std::move(e));
}

void Scheduler::Cancel(ObjectId owner, const std::string& name) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->second.owner == owner && !it->second.handle && it->second.name == name)
            it = queue_.erase(it);
        else
            ++it;
    }
}

void Scheduler::CancelAll(ObjectId owner) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->second.owner == owner && !it->second.handle)
            it = queue_.erase(it);
        else
            ++it;
    }
}

void Scheduler::Cancel(uint64_t entryId) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->first.seq == entryId) {
            queue_.erase(it);
            return;
        }
}

bool Scheduler::Has(ObjectId owner, const std::string& name) const {
    for (auto& [k, e] : queue_)
        if (e.owner == owner && !e.handle && e.name == name && OwnerAlive(e)) return true;
    return false;
}

bool Scheduler::OwnerAlive(const Entry& e) const {
    if (!e.owned) return true;
    Object* o = ObjectRegistry::Resolve(e.owner);
    return o && !o->IsDestroyed();
}

void Scheduler::Resume(const Entry& e) {
    auto* owner = dynamic_cast<Component*>(ObjectRegistry::Resolve(e.owner));
    if (!owner || owner->IsDestroyed() || !owner->IsCoroutineRunning(e.rootId)) return;
    e.handle.resume();
    owner->ReapCoroutine(e.rootId);
}

void Scheduler::RunDue(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
    const uint64_t limit = nextSeq_;  // entries added during this pass wait for the next one
    std::vector<Key> deferred;
    for (auto it = queue_.begin(); it != queue_.end() && it->first.due <= now;) {
        if (it->first.seq >= limit || it->second.minFrame > frame) {
            ++it;
            continue;
        }
        Key key = it->first;
        Entry e = std::move(it->second);
        queue_.erase(it);
        if (!OwnerAlive(e)) {
            it = queue_.upper_bound(key);
            continue;
        }
        if (e.handle) {
            if (e.until && !e.until()) {
                // not yet: look again next frame
                e.minFrame = frame + 1;
                queue_.emplace(Key{now, nextSeq_++}, std::move(e));
            } else {
                Resume(e);
            }
        } else if (e.repeating) {
            Fn fn = e.fn;
            double next = e.rate > 0 ? key.due + e.rate : now;
            if (e.rate <= 0) e.minFrame = frame + 1;
            // Re-queue first, so the call itself may cancel its own repetition.
            queue_.emplace(Key{next, nextSeq_++}, std::move(e));
            fn();
        } else {
            e.fn();
        }
        it = queue_.upper_bound(key);
    }
}

void Wait::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResume(h.promise().owner, h.promise().rootId, h, seconds,
                                   !(std::isfinite(seconds) && seconds > 0));
}

void NextFrame::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResume(h.promise().owner, h.promise().rootId, h, 0, true);
}

void WaitUntil::await_suspend(std::coroutine_handle<CoPromise> h) const {
    Scheduler::Current().AddResumeWhen(h.promise().owner, h.promise().rootId, h, pred);
}

}  // namespace lumo
