/*
 * Files named delayed calls with the scheduler under this component's id, and owns the coroutines
 * it starts. The map holds each outermost coroutine by id, and erasing an entry destroys its
 * frame. StartCoroutine runs the first stretch itself; after later resumes the scheduler calls
 * ReapCoroutine to remove what has finished.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scheduler.h"

namespace lumo {

namespace {
// Starts at 1 because StartCoroutine returns 0 when nothing was started.
uint64_t g_nextCoroutineId = 1;
}

Component::~Component() {
    // Frames are destroyed before the object goes away; the scheduler's entries for them are
    // skipped because this component's id no longer resolves.
    coroutines_.clear();
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Scheduler::Current().Add(id(), name, delay, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    Scheduler::Current().AddRepeating(id(), name, delay, rate, std::move(fn));
}

void Component::InvokeUnscaled(const std::string& name, float delay, std::function<void()> fn) {
    Scheduler::Current().Add(id(), name, delay, std::move(fn), false, TimeClock::Unscaled);
}

void Component::InvokeRepeatingUnscaled(const std::string& name, float delay, float rate,
                                        std::function<void()> fn) {
    Scheduler::Current().AddRepeating(id(), name, delay, rate, std::move(fn), TimeClock::Unscaled);
}

void Component::CancelInvoke(const std::string& name) {
    Scheduler::Current().Cancel(id(), name);
}

void Component::CancelInvoke() {
    Scheduler::Current().CancelAll(id());
}

bool Component::IsInvoking(const std::string& name) const {
    return Scheduler::Current().Has(id(), name);
}

uint64_t Component::StartCoroutine(Co co) {
    if (co.done() || IsDestroyed()) return 0;
    uint64_t cid = g_nextCoroutineId++;
    auto h = co.handle();
    // Set before the first resume: a child awaited in the body copies owner and rootId from its
    // parent's promise.
    h.promise().owner = id();
    h.promise().rootId = cid;
    // Moving the Co hands over only the handle, so h still points to the same frame afterwards.
    coroutines_.emplace(cid, std::move(co));
    h.resume();
    // A body that ends without suspending is removed here, so the returned id may already be no
    // longer running.
    ReapCoroutine(cid);
    return cid;
}

void Component::StopCoroutine(uint64_t cid) {
    coroutines_.erase(cid);
}

void Component::StopAllCoroutines() {
    coroutines_.clear();
}

void Component::ReapCoroutine(uint64_t cid) {
    // The entry may be gone already if the coroutine was stopped, so a missing id is ignored.
    auto it = coroutines_.find(cid);
    if (it != coroutines_.end() && it->second.done()) coroutines_.erase(it);
}

}  // namespace lumo
