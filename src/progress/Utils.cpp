#include "progress/Utils.h"

namespace Korvane {

namespace {
// Indexed by Sphere::Type: Sphere1..5, Pusher, MultiColor, Bomb, WillExplode, Trace, Color,
// Hidden, Black, Convat, BanhSet.
constexpr bool kNormal[] = {true, true, true, true, true, false, false, false,
                            false, false, false, false, false, false, false};
constexpr bool kSpecial[] = {false, false, false, false, false, false, true, true,
                             false, false, true, true, false, false, false};
constexpr int kTypes = sizeof(kNormal) / sizeof(kNormal[0]);
}  // namespace

bool Utils::IsNormalBall(int type) { return type >= 0 && type < kTypes && kNormal[type]; }
bool Utils::IsSpecialBall(int type) { return type >= 0 && type < kTypes && kSpecial[type]; }

}  // namespace Korvane
