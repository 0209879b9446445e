/*
 * Decides the tall-screen rule from height over width in integer hundredths.
 */
#include "ui/TallScreen.h"

#include <cstdint>

#include "platform/Engine.h"

namespace lumo {

int TallScreen::RatioHundredths(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const int64_t num = int64_t(height) * 100, den = width;
    int64_t q = num / den;
    // For 1080 x 2159, 215900 / 1080 is 199 with rest 980; twice the rest, 1960, is above 1080, so
    // q becomes 200.
    const int64_t twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && q % 2 != 0)) ++q;
    return int(q);
}

bool TallScreen::Now() {
    if (!Engine::HasCurrent()) return false;
    const Screen& s = Engine::Current().screen();
    return Is(s.width(), s.height());
}

}  // namespace lumo
