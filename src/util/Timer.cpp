#include "util/Timer.h"

#include "platform/Object.h"
#include "platform/ObjectRegistry.h"
#include "platform/Scheduler.h"

namespace lumo {

namespace {
bool Gone(ObjectId id) {
    if (id.IsNone()) return false;
    Object* o = ObjectRegistry::Resolve(id);
    return !o || o->IsDestroyed();
}
}  // namespace

uint64_t Timer::Schedule(ObjectId owner, float delay, Task task) {
    if (!task || Gone(owner)) return 0;
    // The entry is queued without an owner and checks it itself, so that cancelling a
    // component's delayed calls leaves its timers alone.
    return Scheduler::Current().Add(
        ObjectId{}, "Timer", delay,
        [owner, task = std::move(task)] {
            if (!Gone(owner)) task();
        },
        true);
}

uint64_t Timer::Schedule(const Object* owner, float delay, Task task) {
    return Schedule(owner ? owner->id() : ObjectId{}, delay, std::move(task));
}

void Timer::Cancel(uint64_t id) {
    if (id) Scheduler::Current().Cancel(id);
}

}  // namespace lumo
