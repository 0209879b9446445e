/*
 * Renders tones and noise by adding samples into one float buffer, then shapes that buffer as a
 * whole. Add and AddNoise turn seconds into sample counts, let Span bound them and mix into what
 * is already there; Add also picks the RenderNote instance for the oscillator kind. Reverb,
 * Normalize and FadeEdges work in place on what has been rendered so far, so notes added later
 * miss them, and a reverb added after Normalize can move the peak again. The noise state carries
 * over between AddNoise calls, so their order affects the samples.
 */
#include "services/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace lumo {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kTableSize = 4096;

// Built once, on first use. The extra last entry lets interpolation read i + 1 at the final index
// without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = float(std::sin(double(i) / kTableSize * 6.283185307179586));
        return t;
    }();
    return table;
}

// Band-limited step correction for the saw and square edges (keeps high notes from aliasing).
float PolyBlep(float t, float dt) {
    // t is the phase in cycles and dt its advance per sample. Only samples within one step of the
    // edge change: the correction goes from 0 up to 1 just before the wrap, and from -1 back to 0
    // just after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Fractional part; std::floor is a library call on baseline x86-64 and this runs per sample.
float Wrap01(float p) {
    // The int conversion truncates towards zero, so negatives need one more step down: -0.25 gives
    // i = 0, then -1, and the result is 0.75. The phase must fit an int.
    int i = int(p);
    if (p < float(i)) --i;
    return p - float(i);
}

inline float TableSin(const float* table, float cycles) {
    float x = Wrap01(cycles) * kTableSize;
    int i = int(x);
    if (i >= kTableSize) return table[0];  // a tiny negative phase can round up to a whole cycle
    float f = x - float(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Oscillator phases run as 32-bit fixed point (one cycle = 2^32): wrapping is free and the table
// index is a shift, which keeps the per-sample loop short.
constexpr float kPhaseScale = 4294967296.f;
constexpr float kInvPhase = 1.f / 4294967296.f;

inline float PhaseSin(const float* table, uint32_t p) {
    // The top 12 bits pick one of 4096 entries and the low 20 bits are the fraction between
    // neighbours. Phase 0x40000000 gives index 1024, a quarter cycle.
    uint32_t i = p >> 20;
    float f = float(p & 0xFFFFFu) * (1.f / 1048576.f);
    return table[i] + (table[i + 1] - table[i]) * f;
}

inline uint32_t PhaseStep(float cycles) {
    // Going through int64_t makes whole cycles and negative values wrap modulo 2^32; converting
    // such a float straight to uint32_t would be undefined. 1.25 cycles becomes 0x40000000, a
    // quarter.
    return uint32_t(int64_t(cycles * kPhaseScale));
}

// The oscillator kinds a note loop is compiled for; Fm is a sine with a sine modulator.
enum class Kind { Sine, Triangle, Square, Saw, Fm };

template <Kind K>
inline float Oscillator(const float* table, uint32_t phase, float dt) {
    if constexpr (K == Kind::Sine || K == Kind::Fm) return PhaseSin(table, phase);
    float p = float(phase) * kInvPhase;
    // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back. There is no jump, so no step
    // correction is needed.
    if constexpr (K == Kind::Triangle) return 1.f - 4.f * std::abs(p - 0.5f);
    if constexpr (K == Kind::Square) {
        // q is the phase half a cycle on, so it wraps where the square falls. That lets the same
        // correction serve both edges, with opposite signs.
        float q = float(phase + 0x80000000u) * kInvPhase;
        return (p < 0.5f ? 1.f : -1.f) + PolyBlep(p, dt) - PolyBlep(q, dt);
    }
    if constexpr (K == Kind::Saw) return 2.f * p - 1.f - PolyBlep(p, dt);
    return 0.f;
}

// One note into `out` (a ring of `size` samples starting at `w`).
template <Kind K>
void RenderNote(const SoundSynth::Note& n, float* out, size_t size, size_t w, size_t total, size_t held,
                size_t release, float attack) {
    const float* table = SineTable().data();
    const float rate = float(SoundSynth::kRate), invRate = 1.f / rate;
    const float invAttack = 1.f / attack, invRelease = 1.f / float(release);
    // Multiplier per sample: after `decay` seconds the level is down to 1/e, about 0.37. The floor
    // keeps a zero decay from dividing by zero.
    const float decayStep = std::exp(-1.f / std::max(1e-4f, n.decay * rate));
    // The same ratio every sample, so the pitch moves evenly in musical terms and arrives after
    // `held` samples. From 880 to 440 Hz it passes about 622 Hz halfway.
    const float glide = n.freqEnd > 0 ? std::pow(n.freqEnd / n.freq, 1.f / float(held)) : 1.f;
    const bool detuned = n.detuneCents != 0;
    const float detune = std::exp2(n.detuneCents / 1200.f);
    // Linear form of 2^(cents / 1200), using ln 2 ≈ 0.693147, which spares an exp2 per sample. 50
    // cents become a swing of about 2.9 % either way.
    const float vibDepth = n.vibratoCents / 1200.f * 0.693147f;
    const uint32_t vibStep = PhaseStep(n.vibratoHz * invRate);
    const bool filtered = n.lowpass > 0;
    const float lpA = filtered ? 1.f - std::exp(-kTwoPi * n.lowpass * invRate) : 1.f;
    // The index is in radians; dividing by a full turn gives cycles, which are then scaled to
    // phase units.
    const float fmDepth = n.fmIndex / kTwoPi * kPhaseScale;
    const float sustain = n.sustain, amp = n.amp;

    float freq = n.freq, decayLevel = 1, atHeld = 0, lp1 = 0, lp2 = 0, t = 0;
    uint32_t p1 = 0, p2 = 0, pm = 0, pv = 0;
    for (size_t i = 0; i < total; ++i, t += 1.f) {
        float env;
        if (t < attack)
            env = t * invAttack;
        else {
            // decayLevel starts at 1 and shrinks only in this branch, so the decay begins when the
            // attack ends, however long that was.
            env = sustain + (1.f - sustain) * decayLevel;
            decayLevel *= decayStep;
        }
        if (i < held) {
            // Remembers the last held level so the release starts exactly there, even if the note
            // ends during its attack. The squared ramp is at a quarter of that level halfway
            // through.
            atHeld = env;
        } else {
            float r = 1.f - float(i - held) * invRelease;
            env = atHeld * r * r;
        }

        float f = freq;
        if (vibDepth != 0) {
            f *= 1.f + vibDepth * PhaseSin(table, pv);
            pv += vibStep;
        }
        float dt = f * invRate;
        uint32_t step = PhaseStep(dt);
        float v;
        if constexpr (K == Kind::Fm) {
            // The modulator swings below zero, and the signed step makes it wrap into a valid
            // phase offset. Scaling by the envelope makes the tone lose overtones as it fades.
            auto mod = uint32_t(int64_t(fmDepth * env * PhaseSin(table, pm)));
            v = PhaseSin(table, p1 + mod);
            // The average of both oscillators keeps a detuned note within the same peak as a plain
            // one.
            if (detuned) v = 0.5f * (v + PhaseSin(table, p2 + mod));
            pm += PhaseStep(dt * n.fmRatio);
        } else {
            v = Oscillator<K>(table, p1, dt);
            if (detuned) v = 0.5f * (v + Oscillator<K>(table, p2, dt * detune));
        }
        p1 += step;
        if (detuned) p2 += PhaseStep(dt * detune);
        // The glide stops when the release begins, so the tail keeps the pitch it reached.
        if (i < held) freq *= glide;

        if (filtered) {
            // Two one-pole stages in series, which cut the highs more steeply than one would.
            lp1 += lpA * (v - lp1);
            lp2 += lpA * (lp1 - lp2);
            v = lp2;
        }
        out[w] += v * env * amp;
        if (++w == size) w = 0;
    }
}

// One feedback comb with a damped (lowpassed) loop, the body of the reverb.
class Comb {
public:
    // At least one sample long, because Step reads the line before it checks the position. The
    // feedback must stay below 1 or the tail would never die away.
    Comb(size_t length, float feedback, float damp)
        : line_(std::max<size_t>(length, 1), 0.f), feedback_(feedback), damp_(damp), keep_(1.f - damp) {}
    float Step(float in) {
        // The oldest sample is read before the new one takes its slot, so the delay equals the
        // line's length.
        const float y = line_[at_];
        store_ = y * keep_ + store_ * damp_;
        line_[at_] = in + store_ * feedback_;
        if (++at_ == line_.size()) at_ = 0;
        return y;
    }

private:
    std::vector<float> line_;
    size_t at_ = 0;
    float store_ = 0;
    float feedback_, damp_, keep_;
};

// Spreads the combs' echoes into a denser tail. The length must be at least 1, since it is not
// raised here as in Comb.
class Allpass {
public:
    explicit Allpass(size_t length) : line_(length, 0.f) {}
    float Step(float in) {
        const float b = line_[at_];
        line_[at_] = in + b * 0.5f;
        if (++at_ == line_.size()) at_ = 0;
        return b - in;
    }

private:
    std::vector<float> line_;
    size_t at_ = 0;
};

}  // namespace

// A zero seed is replaced because the xorshift in NextNoise would stay at zero forever. Negative
// seconds give an empty buffer.
SoundSynth::SoundSynth(float seconds, uint32_t seed, bool loop)
    : buffer_(size_t(std::max(0.f, std::round(seconds * kRate))), 0.f),
      noise_(seed ? seed : 0x9e3779b9u),
      loop_(loop) {}

float SoundSynth::Midi(float note) {
    return 440.f * std::exp2((note - 69.f) / 12.f);
}

float SoundSynth::Sin(float cycles) {
    return TableSin(SineTable().data(), cycles);
}

// For a one-shot of 44100 samples, start 44000 and count 500 leave 100; a start at or past the end
// leaves 0. An empty buffer gives 0 in both modes.
size_t SoundSynth::Span(size_t start, size_t count) const {
    if (loop_) return std::min(count, buffer_.size() * 4);  // a tail may wrap, but not forever
    return start < buffer_.size() ? std::min(count, buffer_.size() - start) : 0;
}

float SoundSynth::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_) * (2.f / 4294967296.f) - 1.f;
}

void SoundSynth::Add(const Note& n) {
    const float rate = float(kRate);
    auto start = size_t(std::max(0.f, std::round(n.start * rate)));
    // Held and release are at least one sample because both are used as divisors later.
    auto held = size_t(std::max(1.f, std::round(n.length * rate)));
    auto release = size_t(std::max(1.f, std::round(n.release * rate)));
    auto attack = std::max(1.f, n.attack * rate);
    const size_t total = Span(start, held + release);
    // Must come before `start % size`, which would divide by zero on an empty buffer. The negated
    // comparison also turns away a NaN frequency.
    if (total == 0 || !(n.freq > 0)) return;
    float* out = buffer_.data();
    const size_t size = buffer_.size(), w = start % size;
    // A positive ratio selects FM whatever `wave` says.
    if (n.fmRatio > 0) return RenderNote<Kind::Fm>(n, out, size, w, total, held, release, attack);
    switch (n.wave) {
        case Wave::Sine:
            return RenderNote<Kind::Sine>(n, out, size, w, total, held, release, attack);
        case Wave::Triangle:
            return RenderNote<Kind::Triangle>(n, out, size, w, total, held, release, attack);
        case Wave::Square:
            return RenderNote<Kind::Square>(n, out, size, w, total, held, release, attack);
        case Wave::Saw:
            return RenderNote<Kind::Saw>(n, out, size, w, total, held, release, attack);
    }
}

void SoundSynth::AddNoise(const Noise& n) {
    const float rate = float(kRate);
    auto start = size_t(std::max(0.f, std::round(n.start * rate)));
    auto held = size_t(std::max(1.f, std::round(n.length * rate)));
    auto release = size_t(std::max(1.f, std::round(n.release * rate)));
    auto attack = std::max(1.f, n.attack * rate);
    const size_t total = Span(start, held + release);
    if (total == 0) return;
    float* out = buffer_.data();
    const size_t size = buffer_.size();
    size_t w = start % size;

    const float decayStep = std::exp(-1.f / std::max(1e-4f, n.decay * rate));
    const float maxCut = 0.16f * rate;  // the filter below stays stable up to here
    float cut = std::min(n.cutoff, maxCut);
    const float glide =
        n.cutoffEnd > 0 ? std::pow(std::min(n.cutoffEnd, maxCut) / cut, 1.f / float(held)) : 1.f;
    const float q = std::clamp(n.resonance, 0.05f, 2.f);
    const float* table = SineTable().data();
    const float invRate = 1.f / rate;

    float low = 0, band = 0, decayLevel = 1, atHeld = 0;
    for (size_t i = 0; i < total; ++i) {
        float env;
        if (float(i) < attack)
            env = float(i) / attack;
        else {
            env = decayLevel;
            decayLevel *= decayStep;
        }
        if (i < held)
            atHeld = env;
        else {
            float r = 1.f - float(i - held) / float(release);
            env = atHeld * r * r;
        }
        // Chamberlin state-variable filter.
        float f = 2.f * TableSin(table, 0.5f * cut * invRate);
        float x = NextNoise();
        // The order matters: low takes the band of the previous sample, high takes the new low,
        // and band then takes the new high. At the highest cutoff f is about 0.96.
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        float v = n.filter == Noise::Filter::Low ? low : n.filter == Noise::Filter::Band ? band : high;
        if (i < held) cut *= glide;
        out[w] += v * env * n.amp;
        if (++w == size) w = 0;
    }
}

void SoundSynth::Reverb(float wet, float room) {
    if (buffer_.empty() || wet <= 0) return;
    room = std::clamp(room, 0.f, 1.f);
    // Room 0.5 gives scale 0.9 and feedback 0.83, so the first comb is 1004 samples long. The
    // feedback tops out at 0.96, which keeps the tail decaying.
    const float scale = 0.6f + 0.6f * room;
    const float feedback = 0.7f + 0.26f * room;
    const float damp = 0.3f;
    const size_t n = buffer_.size();

    // A loop is fed its own last seconds first, so the tail of the end rings into the start.
    // Sample by sample, so the reverb needs its delay lines only, not a copy of the buffer: a
    // sample is read before its own reverb is added to it.
    const size_t prime = loop_ ? std::min(n, size_t(3 * kRate)) : 0;
    std::vector<Comb> combs;
    // Unequal lengths keep the combs' echoes from falling together and ringing as one pitch.
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491})
        combs.emplace_back(size_t(float(length) * scale), feedback, damp);
    std::vector<Allpass> allpasses;
    for (size_t length : {556u, 441u, 341u}) allpasses.emplace_back(length);
    for (size_t i = 0; i < prime + n; ++i) {
        const float in = (i < prime ? buffer_[n - prime + i] : buffer_[i - prime]) * 0.12f;
        float y = 0.f;
        for (Comb& c : combs) y += c.Step(in);
        for (Allpass& a : allpasses) y = a.Step(y);
        // Output during priming is dropped: those rounds only fill the delay lines, while the end
        // of the buffer is still dry.
        if (i >= prime) buffer_[i - prime] += wet * y;
    }
}

void SoundSynth::Normalize(float peak) {
    float m = 0;
    for (float x : buffer_) m = std::max(m, std::abs(x));
    if (m <= 0) return;
    float k = peak / m;
    for (float& x : buffer_) x *= k;
}

void SoundSynth::FadeEdges(float inSeconds, float outSeconds) {
    size_t n = buffer_.size();
    auto in = std::min(n, size_t(inSeconds * kRate));
    auto out = std::min(n, size_t(outSeconds * kRate));
    // With `in` = 4 the gains are 0, 0.25, 0.5 and 0.75. A fade of zero samples skips the loop and
    // so never divides by zero. Where the two fades overlap, their gains multiply.
    for (size_t i = 0; i < in; ++i) buffer_[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) buffer_[n - 1 - i] *= float(i) / float(out);
}

}  // namespace lumo
