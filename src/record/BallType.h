#pragma once
#include <cstdint>

namespace lumo {

// The kinds of ball, as level records and stored progress name them by number. A ball's own class
// calls it `Sphere::Type`.
enum class BallType : int32_t {
    Sphere1 = 0,  // blue
    Sphere2 = 1,  // green
    Sphere3 = 2,  // purple
    Sphere4 = 3,  // red
    Sphere5 = 4,  // yellow
    Pusher = 5,
    MultiColor = 6,
    Bomb = 7,
    WillExplode = 8,  // never given to a ball
    Trace = 9,
    Color = 10,
    Hidden = 11,
    Black = 12,
    Convat = 13,
    BanhSet = 14,
};

// A ball's radius in world units; linked balls sit two radii apart along their track.
inline constexpr float BALL_RADIUS = 0.26f;

// The five colours.
constexpr bool IsNormalBallType(int type) {
    return type >= int(BallType::Sphere1) && type <= int(BallType::Sphere5);
}
// The shots the shooter makes on request: wild, bomb, colour changer and hidden balls.
constexpr bool IsSpecialBallType(int type) {
    return type == int(BallType::MultiColor) || type == int(BallType::Bomb) || type == int(BallType::Color) ||
           type == int(BallType::Hidden);
}

}  // namespace lumo
