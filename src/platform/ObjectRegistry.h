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
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // In the header, so that every handle's look-up is inlined (it is the commonest call of a frame).
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 stays empty: it is "none"
        return slots;
    }
    static std::vector<uint32_t>& FreeList();
};

}  // namespace lumo
