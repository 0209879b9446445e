#pragma once
#include <cstdint>

namespace lumo {

// A slot in the object registry plus the generation that was live when the id was handed out.
// A stale id (its slot reused or freed) resolves to nothing.
struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is "none"
    uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace lumo
