#pragma once

namespace lumo {

class Scene;

// A level-looking still scene: background, a winding track and a chain of every kind of ball.
// Used for screenshots and as the first thing the app shows while the real scenes are built.
class DemoScene {
public:
    static void Build(Scene& scene);
};

}  // namespace lumo
