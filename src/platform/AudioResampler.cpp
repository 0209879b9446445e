/*
 * Reads the input at positions `step` apart, blending the two samples around each position.
 */
#include "platform/AudioResampler.h"

#include <cmath>

namespace lumo {

std::vector<float> AudioResampler::Linear(const float* in, size_t count, double step) {
    std::vector<float> out;
    // The negated test also rejects a NaN step.
    if (count == 0 || !(step > 0) || !std::isfinite(step)) return out;
    if (count == 1) return {in[0]};
    // Counts the positions up to the last sample: 5 samples at step 1.5 give floor(4 / 1.5) + 1 =
    // 3, at 0, 1.5 and 3.
    size_t n = size_t(std::floor(double(count - 1) / step)) + 1;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double pos = double(i) * step;
        size_t k = size_t(pos);
        // On the last sample there is no in[k + 1] to blend with.
        if (k >= count - 1) {
            out[i] = in[count - 1];
            continue;
        }
        float frac = float(pos - double(k));
        out[i] = in[k] + (in[k + 1] - in[k]) * frac;
    }
    return out;
}

}  // namespace lumo
