/*
 * Hands out table slots to objects and takes them back. A freed slot goes on the free list with
 * its generation raised, so older ids no longer match it; the slot freed last is reused first.
 */
#include "platform/ObjectRegistry.h"

namespace lumo {

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = slots_;
    if (slots.empty()) slots.push_back({});  // slot 0 stays empty: it is "none"
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = slots_;
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    // A second Unregister with the same id stops here, which keeps the slot from entering the free
    // list twice.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // never hand out generation 0 after a wrap
    FreeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
    // Slot 0 holds no object and is left out: 5 slots with 1 free make 3 live objects.
    return slots_.empty() ? 0 : slots_.size() - 1 - FreeList().size();
}

}  // namespace lumo
