#pragma once

namespace lumo {

class CProgress;
class Scene;

// The level's score bar under the score: a fill that grows towards the level's target score and
// one star per threshold, lit for good once the score reaches it.
class ScoreBar {
public:
    static constexpr float THRESHOLDS[] = {0.3f, 0.65f, 1.0f};
    static CProgress* Create(Scene& scene);
};

}  // namespace lumo
