#pragma once
#include <array>

namespace lumo {

class FooterBooster;
class Scene;
class UltiMate;

// The level's footer: a band along the bottom of the canvas with the five booster buttons (rain,
// bomb, wild ball, colour-changer, roll back: keys 1 .. 5) and the ultimate button (key U), each
// booster with its stock badge. It sits under the cannon on every screen shape and takes the
// pointer, so a press on it never fires. Every picture it shows, and the special balls its buttons
// load, are painted while it is built.
class LevelFooter {
public:
    // Sizes in canvas pixels. The row stays under a cannon on its bar (at y -7.6, the lowest the
    // levels put it), whose next ball reaches down to about 120 pixels above the bottom.
    static constexpr float HEIGHT = 180.f;         // the band, from the bottom
    static constexpr float ROW_Y = 62.f;           // the buttons' middles above the bottom
    static constexpr float BUTTON_SIZE = 104.f;    // a booster button's diameter
    static constexpr float ULTIMATE_SIZE = 118.f;  // the ultimate button's diameter
    static constexpr float SPACING = 150.f;        // between the booster buttons' middles
    static constexpr float BADGE_SIZE = 46.f;

    struct Built {
        std::array<FooterBooster*, 5> boosters{};
        UltiMate* ultimate = nullptr;
    };
    static Built Build(Scene& scene);
};

}  // namespace lumo
