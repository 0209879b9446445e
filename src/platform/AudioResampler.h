#pragma once
#include <cstddef>
#include <vector>

namespace lumo {

// Linear-interpolation resampling, used to play a clip at another pitch or rate on backends that
// cannot. Cheap and good enough for short effects and soft music.
class AudioResampler {
public:
    // Reads `in` at positions 0, step, 2*step, ... (step > 0; 2 plays an octave up in half the time).
    // The last input sample is the last position read; an empty input gives an empty output.
    static std::vector<float> Linear(const float* in, size_t count, double step);
    static std::vector<float> Linear(const std::vector<float>& in, double step) {
        return Linear(in.data(), in.size(), step);
    }
};

}  // namespace lumo
