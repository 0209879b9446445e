#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo {

// A small additive/FM synthesizer that renders into one mono buffer: enveloped tones with pitch
// glides, filtered noise, a room reverb. Every clip of the game is made with it. It draws noise
// from its own seeded generator, never from the game's random source, so making a sound never
// changes a seeded run and the same recipe always gives the same samples.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Triangle, Square, Saw };

    struct Note {
        float start = 0;      // seconds
        float length = 0.2f;  // held this long, then released
        float freq = 440;
        float freqEnd = 0;  // exponential glide to this over the length (0: none)
        Wave wave = Wave::Sine;
        float amp = 0.3f;
        float attack = 0.005f;
        float decay = 0.15f;  // time constant of the fall from the peak towards the sustain level
        float sustain = 0;
        float release = 0.03f;
        float detuneCents = 0;  // a second oscillator this far up, for width
        float lowpass = 0;      // Hz, one pole; 0: none
        float fmRatio = 0;      // sine modulator at freq × ratio (bells, mallets) ...
        float fmIndex = 0;      // ... whose depth follows the envelope
        float vibratoHz = 0;
        float vibratoCents = 0;
    };

    struct Noise {
        enum class Filter { Low, Band, High };
        float start = 0;
        float length = 0.05f;
        float amp = 0.3f;
        float attack = 0.002f;
        float decay = 0.05f;
        float release = 0.02f;
        Filter filter = Filter::Band;
        float cutoff = 2000;     // Hz
        float cutoffEnd = 0;     // glide over the length (0: none)
        float resonance = 0.7f;  // 0 (sharp) .. 2 (wide)
    };

    // `loop`: sound that runs past the end comes back in at the start, so the buffer repeats
    // without a seam (music).
    SoundSynth(float seconds, uint32_t seed, bool loop = false);

    size_t frames() const { return buffer_.size(); }
    const std::vector<float>& buffer() const { return buffer_; }

    void Add(const Note& note);
    void AddNoise(const Noise& noise);
    // Mixes in a reverb tail; in a loop the tail of the end carries into the start.
    void Reverb(float wet, float room);
    // Scales the whole buffer so its largest sample is `peak` (silence stays silence).
    void Normalize(float peak);
    // Short fades at both ends so a one-shot never starts or stops with a click.
    void FadeEdges(float inSeconds, float outSeconds);
    std::vector<float> Take() { return std::move(buffer_); }

    // A MIDI note number as Hz (69 = A4 = 440 Hz).
    static float Midi(float note);
    static float Sin(float cycles);  // sine of a phase given in cycles, from a table

private:
    // How many of `count` samples from `start` land in the buffer.
    size_t Span(size_t start, size_t count) const;
    float NextNoise();

    std::vector<float> buffer_;
    uint32_t noise_;
    bool loop_;
};

}  // namespace lumo
