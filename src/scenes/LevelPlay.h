#pragma once

namespace lumo {

class Scene;

// What the level scene needs for play: the cannon with its shooter, the field boundary that ends
// missed shots, and the score counter with its bar.
class LevelPlay {
public:
    static void Build(Scene& scene);
};

}  // namespace lumo
