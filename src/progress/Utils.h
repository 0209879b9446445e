#pragma once

namespace Korvane {

// Shared helpers of the game's progress code. More of them (booster stock, attempts, the rate
// offer time) live here too.
class Utils {
public:
    // `type` is the ball's Sphere::Type value.
    static bool IsNormalBall(int type);   // the five colours
    static bool IsSpecialBall(int type);  // wild, bomb, colour and hidden balls
};

}  // namespace Korvane
