#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ObjectId.h"

namespace lumo {

class Object;

// Slot table behind every handle: a slot plus a generation, so that a handle to a freed object
// (or one from a previous scene) resolves to nothing instead of dangling.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // In the header, so that every handle's look-up is inlined (it is the commonest call of a frame).
    // Made at compile time (an empty table), so a look-up asks no "made yet?" question and any
    // object registered from a static initialiser finds it ready. Slot 0, "none", is added with the
    // first registration.
    static inline constinit std::vector<Slot> slots_;
    static std::vector<uint32_t>& FreeList();
};

}  // namespace lumo
