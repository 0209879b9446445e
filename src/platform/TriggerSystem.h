#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ColliderShape.h"
#include "platform/FrameSystem.h"
#include "platform/Ref.h"

namespace lumo {

class Collider;
class GameObject;

// Finds overlapping colliders once a frame, after LateUpdate, and reports the changes since the
// previous frame: OnTriggerEnter(other) once when an overlap starts, OnTriggerExit(other) once when
// it ends, to every component of both objects that is alive, enabled, active and started.
//
// Rules of the pass:
// - A collider takes part while it is enabled, its object is active in the hierarchy and it has
//   started (a collider added during a frame joins from the next frame, so Start always comes
//   before its first contact). A shape that is not finite takes part in nothing.
// - Pairs where neither side is a trigger are ignored, as are two colliders on one object, a
//   collider on an ancestor of the other's object (a body never touches its own parts; siblings
//   do touch) and two colliders whose layers do not meet (Collider::layer and mask).
// - Events go out one pair at a time: first every contact that ended, then every one that started,
//   each group ordered by the older collider of the pair, then by the newer one (creation order).
//   Within a pair the older collider's object hears first.
// - A handler may destroy objects or disable colliders. An enter is delivered to a side only while
//   both colliders can still take part; a side that was not told of a contact never hears its
//   exit, so every exit a side receives closes an enter it received.
// - A contact that ends because a collider was disabled, deactivated or destroyed gets its exit like
//   any other, heard only by components that could hear an enter: a destroyed object's handlers
//   never run. When the collider is destroyed after the pass (or by a handler during it), the exit
//   goes out at the frame's removal point, while the destroyed collider is still in memory.
// - Contacts are found from positions at the pass: an object that jumps across another without an
//   overlapping frame makes no contact; one that overlaps for a single frame gets enter, then exit.
class TriggerSystem : public FrameSystem {
public:
    // About two ball diameters: a ball's bounds cover at most four cells.
    static constexpr float kDefaultCellSize = 1.04f;

    Phase phase() const override { return Phase::Triggers; }
    void OnFrame(Engine& engine) override { RunPass(); }
    // One trigger pass (what OnFrame does; benchmarks call it directly).
    void RunPass();

    float cellSize() const { return cellSize_; }
    // Broad-phase cell size in world units; values that are not positive and finite are ignored.
    void SetCellSize(float size);

    // True while a and b are in contact (reported entered and not yet exited).
    bool IsTouching(const Collider* a, const Collider* b) const;
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    // Called by Collider from Awake and OnDestroy.
    void Register(Collider* collider);
    void Unregister(Collider* collider);

private:
    struct Entry {
        uint64_t order;
        Ref<Collider> ref;
    };
    struct Contact {
        uint64_t a, b;  // creation orders, a < b
        Ref<Collider> ca, cb;
        bool toldA = false, toldB = false;
    };
    struct Body {
        Collider* collider;
        GameObject* object;
        uint64_t order;
        ColliderShape shape;
        uint32_t layer, mask;
        bool trigger;
        bool large;  // covers too many cells: tested against every body instead of through the grid
    };
    struct CellEntry {
        int32_t x, y;
        uint32_t body;
        uint32_t bucket;
    };
    struct Pair {
        uint32_t i, j;  // body indices, i < j
    };

    void CollectBodies();
    void PickQuietGroup();
    void FindPairs();
    // The pairs of a few bodies, found by sweeping them from left to right.
    void SweepPairs();
    // Puts pairs_ in (older, newer) creation order.
    void SortPairs();
    static uint32_t HashOf(int32_t x, int32_t y, uint32_t mask);
    void TestPair(uint32_t i, uint32_t j);
    void DeliverExit(const Contact& c);
    static bool CanTakePart(const Collider* c);
    static void Deliver(Collider* self, Collider* other, bool enter);
    // floor(v / cell). Callers keep v within kMaxCellCoord cells of the origin, so the cast is safe;
    // std::floor is a library call on baseline x86-64 and shows in the pass time.
    int32_t CellOf(float v) const {
        float f = v * inverseCell_;
        int32_t i = static_cast<int32_t>(f);
        return i - (f < static_cast<float>(i));
    }

    float cellSize_ = kDefaultCellSize;
    float inverseCell_ = 1.f / kDefaultCellSize;
    std::vector<Entry> colliders_;   // by creation order
    std::vector<Contact> contacts_;  // by (a, b)
    bool inPass_ = false;

    // Scratch of the pass, kept to avoid allocating every frame.
    std::vector<Body> bodies_;
    std::vector<glm::vec4> bounds_;       // per body: lo.x, lo.y, hi.x, hi.y
    std::vector<glm::uvec2> layers_;      // per body: layer, mask (read with the bounds in the grid)
    std::vector<glm::ivec4> cellRanges_;  // per body not large: first x, first y, last x, last y cell
    std::vector<CellEntry> cells_, sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> large_;
    // Bodies of one layer and mask that never meet each other stay out of the grid when there are
    // at least this many of them.
    static constexpr uint32_t kMinQuietGroup = 16;
    std::vector<glm::uvec4> signatures_;  // layer, mask, count
    glm::uvec2 quiet_{0u};
    bool hasQuiet_ = false;
    std::vector<uint32_t> quietBodies_;
    // Up to this many colliders (a level's usual count) are swept instead of hashed into the grid.
    static constexpr size_t kMaxSweepBodies = 64;
    bool useGrid_ = false;
    struct SweepEntry {
        float left;
        uint32_t body;
    };
    std::vector<SweepEntry> sweep_;      // kept in order from one pass to the next
    std::vector<uint64_t> sweepOrders_;  // the bodies swept last pass, by index
    // Up to this many pairs are put in order by insertion instead of counted by body.
    static constexpr size_t kMaxInsertionSortPairs = 32;
    std::vector<Pair> pairs_, pairsSorted_, started_;
    std::vector<uint32_t> pairStart_;
    std::vector<Contact> ended_, begun_;
};

}  // namespace lumo
