#pragma once
#include <cstdint>

namespace lumo {

// The compliment banners, by their index in the banner's picture table.
enum class ComplimentType : int32_t {
    Threehit = 0,
    Fourhit = 1,
    GoodJob = 2,
    Great = 3,
    Welldone = 4,
    Excellent = 5,
    Awesome = 6,
};

}  // namespace lumo
