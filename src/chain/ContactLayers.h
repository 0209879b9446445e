#pragma once
#include <cstdint>

#include "platform/Collider.h"

namespace lumo {

// The level's contact layers (Collider::layer and mask). Anything not listed here stays on the
// default layer and meets everything. A ball rolling in a chain only needs to hear shots, seeds,
// projectiles and the like: the balls beside it touch it all the time for no rule, and the field
// boundary only removes shots. A segment's head also hears the balls of its chain, since it joins
// the segment in front when it reaches it. A new trigger that should skip the chain's balls takes a
// bit of its own here and leaves kChainBall out of its mask.
struct ContactLayers {
    static constexpr uint32_t kChainBall = 1u << 1;
    static constexpr uint32_t kChainHead = 1u << 2;
    static constexpr uint32_t kBoundary = 1u << 3;

    static constexpr uint32_t kChainBallMask = Collider::kAllLayers & ~(kChainBall | kBoundary);
    static constexpr uint32_t kChainHeadMask = Collider::kAllLayers & ~kBoundary;
};

}  // namespace lumo
