#pragma once
#include <cstdint>
#include <functional>

#include "platform/ObjectId.h"

namespace lumo {

class Object;

// One-shot waits on the engine's scheduler, owned by an object (a game object or a component).
// The task runs once after `delay` seconds of game time (a delay of 0, below 0 or NaN: in the
// next frame's due pass, never in the frame that scheduled it). It is dropped when the owner is
// gone by then. A none / null owner means the wait belongs to nobody and always runs.
// Unlike delayed calls by name, a component's CancelInvoke does not touch these.
class Timer {
public:
    using Task = std::function<void()>;

    // Returns an id for Cancel, or 0 when nothing was scheduled (empty task, owner already gone).
    static uint64_t Schedule(ObjectId owner, float delay, Task task);
    static uint64_t Schedule(const Object* owner, float delay, Task task);
    static void Cancel(uint64_t id);
};

}  // namespace lumo
