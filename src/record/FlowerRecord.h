#pragma once
#include <glm/glm.hpp>

namespace lumo {

// A flower of a level record: where it stands and how its bomb seeds travel. A seed leaves the bud
// (BUD_HEIGHT above the foot) every `delay` + 0.5 seconds, then either drifts with `velocity` until
// it sinks to `stopHeight`, or flies straight to `target` at `speed`; once it rests it waits there.
struct FlowerRecord {
    enum class Seed { Drift, Target };

    // The bud sits this far above the foot; seeds start there.
    static constexpr float BUD_HEIGHT = 1.2f;

    glm::vec3 position{0.f};  // the foot of the plant
    float delay = 8.f;        // seconds between releases, less the half second the bud takes to open
    Seed seed = Seed::Drift;
    glm::vec3 velocity{0.f, -1.f, 0.f};  // Drift: units per second
    float stopHeight = 0.f;              // Drift: the seed rests once its foot is this low
    glm::vec3 target{0.f};               // Target: where the seed flies
    float speed = 2.f;                   // Target: units per second

    glm::vec3 Bud() const { return position + glm::vec3(0.f, BUD_HEIGHT, 0.f); }
};

}  // namespace lumo
