#pragma once

namespace lumo {

// The tall-screen rule: a screen whose height over width, rounded to two decimals (ties to even), is
// at least 2.0. Worked in whole numbers, so 1080 x 2159 (1.999...) is tall and 1080 x 2150 is not.
class TallScreen {
public:
    // Height over width in hundredths, rounded half to even; 0 for a screen of no size.
    static int RatioHundredths(int width, int height);
    static bool Is(int width, int height) { return RatioHundredths(width, height) >= 200; }
    // The running engine's screen (false without one).
    static bool Now();
};

}  // namespace lumo
