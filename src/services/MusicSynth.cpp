/*
 * Composes the looping background tracks as sample buffers from constant score tables. Make picks
 * the table for a track type, and Render walks its bars, adding pad, bass, arpeggio, melody and
 * drums to a single SoundSynth before reverb and levelling are applied to the whole mix. Times are
 * derived from the tempo in beats and steps, while envelope times are fixed in seconds. Seconds
 * and Render share TrackSeconds, so the reported length and the length asked of the synth agree.
 */
#include "services/MusicSynth.h"

#include <algorithm>
#include <cstdint>

#include "services/SoundSynth.h"

namespace lumo {

namespace {

using Note = SoundSynth::Note;
using Noise = SoundSynth::Noise;
using Wave = SoundSynth::Wave;
using Filter = SoundSynth::Noise::Filter;

constexpr int kBars = 8;
// Render takes a bar as four beats and a step as half a beat, so eight steps fill a bar exactly.
// This also sizes the melody rows and the pattern arrays in Render; changing it alone would leave
// the patterns out of line with the bar.
constexpr int kSteps = 8;  // eighth notes per bar

enum class Lead { Bell, Flute, Mallet, SoftSquare };
// These differ in density: four, eight, four and sixteen notes per bar, in the order listed.
enum class Arp { Quarters, UpEighths, Syncopated, Sixteenths };
enum class Bass { Held, Pulse, RootFifth };
enum class Drums { None, Backbeat, Shaker };

// The bass note is kept apart from the pad tones because it need not be the lowest pad tone moved
// down; it drives only the bass part.
struct Chord {
    int bass;      // MIDI
    // The arpeggios pick tones by position, so the order matters. The tables below list them from
    // low to high, which is what makes the index pattern 0, 1, 2 rise.
    int tones[3];  // pad voicing, MIDI
};

// The tables below fill this by position, without field names, so moving or inserting a field
// means changing each of them too.
struct TrackSpec {
    float bpm;
    Chord chords[kBars];
    // A rest does not silence the note before it: Render counts the following rests to decide how
    // long that note is held.
    int melody[kBars][kSteps];  // MIDI, 0 = rest
    // Added to each melody note that is not a rest. With 12, a written 69 sounds as 81; the pad,
    // bass and arpeggio are not moved.
    int melodyShift;            // octaves moved, in semitones
    Lead lead;
    Wave padWave;
    // Applies to the pad notes only; the other parts carry their own cutoffs.
    float padCutoff;
    Arp arp;
    Bass bass;
    Drums drums;
    float reverb;
    float room;
};

// Calm: a bell melody over a warm saw pad, no drums.
const TrackSpec kHome = {76,
                         {{41, {57, 60, 64}},
                          {40, {55, 59, 62}},
                          {38, {57, 60, 65}},
                          {36, {55, 59, 64}},
                          {41, {57, 60, 64}},
                          {40, {55, 59, 62}},
                          {38, {57, 60, 65}},
                          {43, {55, 59, 62}}},
                         {{69, 0, 72, 0, 76, 0, 0, 0},
                          {74, 0, 71, 0, 67, 0, 0, 0},
                          {65, 0, 69, 0, 72, 0, 74, 0},
                          {76, 0, 0, 0, 67, 0, 0, 0},
                          {69, 0, 72, 0, 77, 0, 76, 0},
                          {74, 0, 71, 0, 0, 0, 67, 0},
                          {69, 0, 72, 0, 74, 0, 77, 0},
                          {74, 0, 0, 0, 71, 0, 0, 0}},
                         12,
                         Lead::Bell,
                         Wave::Saw,
                         900,
                         Arp::Quarters,
                         Bass::Held,
                         Drums::None,
                         0.32f,
                         0.8f};

// Play, A minor: a soft flute-like lead, square arpeggio, pulsing bass and a light backbeat.
const TrackSpec kMain1 = {96,
                          {{45, {57, 60, 64}},
                           {41, {57, 60, 65}},
                           {48, {55, 60, 64}},
                           {43, {55, 59, 62}},
                           {45, {57, 60, 64}},
                           {41, {57, 60, 65}},
                           {48, {55, 60, 64}},
                           {43, {55, 59, 62}}},
                          {{76, 0, 74, 72, 0, 71, 72, 0},
                           {69, 0, 0, 0, 72, 0, 77, 0},
                           {76, 0, 74, 0, 72, 0, 67, 0},
                           {71, 0, 0, 0, 74, 0, 0, 0},
                           {76, 0, 79, 0, 81, 0, 79, 76},
                           {77, 0, 76, 0, 74, 0, 72, 0},
                           {72, 0, 74, 0, 76, 0, 79, 0},
                           {74, 0, 71, 0, 0, 0, 0, 0}},
                          0,
                          Lead::Flute,
                          Wave::Triangle,
                          1400,
                          Arp::UpEighths,
                          Bass::Pulse,
                          Drums::Backbeat,
                          0.22f,
                          0.6f};

// Play, D dorian: mallets over a dark pad with a shaker.
const TrackSpec kMain2 = {88,
                          {{38, {53, 57, 60}},
                           {43, {53, 59, 62}},
                           {48, {55, 59, 64}},
                           {45, {55, 60, 64}},
                           {38, {53, 57, 60}},
                           {43, {53, 59, 62}},
                           {48, {55, 59, 64}},
                           {45, {55, 60, 64}}},
                          {{74, 0, 72, 74, 0, 77, 0, 74},
                           {71, 0, 0, 74, 0, 71, 67, 0},
                           {72, 0, 71, 72, 0, 76, 0, 72},
                           {69, 0, 0, 0, 72, 0, 69, 0},
                           {74, 0, 77, 0, 81, 0, 79, 77},
                           {79, 0, 77, 74, 0, 71, 0, 0},
                           {76, 0, 74, 72, 0, 71, 72, 0},
                           {69, 0, 0, 0, 0, 0, 0, 0}},
                          0,
                          Lead::Mallet,
                          Wave::Saw,
                          700,
                          Arp::Syncopated,
                          Bass::RootFifth,
                          Drums::Shaker,
                          0.25f,
                          0.65f};

// Play, G major: bright and a little quicker, rippling sixteenths.
const TrackSpec kMain3 = {104,
                          {{43, {55, 59, 62}},
                           {40, {55, 59, 64}},
                           {48, {55, 60, 64}},
                           {50, {54, 57, 62}},
                           {43, {55, 59, 62}},
                           {40, {55, 59, 64}},
                           {48, {55, 60, 64}},
                           {50, {54, 57, 62}}},
                          {{71, 0, 74, 0, 79, 0, 78, 0},
                           {79, 0, 76, 0, 71, 0, 0, 0},
                           {72, 0, 76, 0, 79, 0, 81, 0},
                           {78, 0, 0, 0, 74, 0, 0, 0},
                           {83, 0, 81, 0, 79, 0, 76, 0},
                           {79, 0, 0, 71, 0, 76, 0, 0},
                           {76, 0, 79, 0, 84, 0, 83, 81},
                           {78, 0, 0, 0, 0, 0, 0, 0}},
                          0,
                          Lead::SoftSquare,
                          Wave::Triangle,
                          1800,
                          Arp::Sixteenths,
                          Bass::Pulse,
                          Drums::Backbeat,
                          0.22f,
                          0.6f};

// None and values outside the enum give nullptr, which callers turn into zero seconds or an empty
// buffer. The result points to a constant, so it stays valid and needs no freeing.
const TrackSpec* Spec(Music::Type type) {
    switch (type) {
        case Music::Type::Home:
            return &kHome;
        case Music::Type::Main1:
            return &kMain1;
        case Music::Type::Main2:
            return &kMain2;
        case Music::Type::Main3:
            return &kMain3;
        default:
            return nullptr;
    }
}

// Eight bars of four beats make 32 beats. At 96 beats per minute that is 32 * 60 / 96 = 20
// seconds.
float TrackSeconds(const TrackSpec& t) {
    return float(kBars) * 4.f * 60.f / t.bpm;
}

// Builds one melody note at the given start. Only Flute and SoftSquare use the length argument;
// Bell and Mallet are struck sounds with a fixed short length, so rests after them change nothing
// in the note itself.
Note LeadNote(Lead lead, float start, float length, float midi) {
    float f = SoundSynth::Midi(midi);
    switch (lead) {
        case Lead::Bell:
            // The long decay and release let bell notes ring over each other, where Mallet has
            // less than half of both and sounds drier.
            return {.start = start,
                    .length = 0.05f,
                    .freq = f,
                    .amp = 0.16f,
                    .attack = 0.003f,
                    .decay = 0.45f,
                    .release = 0.5f,
                    .fmRatio = 2.f,
                    .fmIndex = 0.9f};
        // The slower attack and the vibrato, which no other lead has, give a blown rather than
        // struck character.
        case Lead::Flute:
            return {.start = start,
                    .length = length,
                    .freq = f,
                    .wave = Wave::Triangle,
                    .amp = 0.2f,
                    .attack = 0.02f,
                    .decay = 0.3f,
                    .sustain = 0.55f,
                    .release = 0.12f,
                    .lowpass = 2600,
                    .vibratoHz = 5,
                    .vibratoCents = 10};
        case Lead::Mallet:
            return {.start = start,
                    .length = 0.03f,
                    .freq = f,
                    .amp = 0.22f,
                    .attack = 0.002f,
                    .decay = 0.2f,
                    .release = 0.2f,
                    .fmRatio = 4.f,
                    .fmIndex = 0.9f};
        case Lead::SoftSquare:
            return {.start = start,
                    .length = length,
                    .freq = f,
                    .wave = Wave::Square,
                    .amp = 0.12f,
                    .attack = 0.008f,
                    .decay = 0.25f,
                    .sustain = 0.35f,
                    .release = 0.1f,
                    .lowpass = 1700};
    }
    // Reached only for a value outside the enum; the caller would then add a default note.
    return {};
}

std::vector<float> Render(const TrackSpec& t, uint32_t seed) {
    // At 96 beats per minute a beat is 0.625 seconds, a bar 2.5 and a step 0.3125.
    const float beat = 60.f / t.bpm, bar = 4.f * beat, step = beat / 2.f;
    // The whole length is fixed up front. Notes are then added by absolute start time, so the
    // order in which the parts are added does not affect their timing.
    SoundSynth s(TrackSeconds(t), seed, /*loop=*/true);

    for (int b = 0; b < kBars; ++b) {
        const Chord& c = t.chords[b];
        const float t0 = float(b) * bar;

        // Pad: each bar's chord swells in and rings into the next.
        for (int tone : c.tones)
            s.Add({.start = t0,
                   .length = bar,
                   .freq = SoundSynth::Midi(float(tone)),
                   .wave = t.padWave,
                   .amp = 0.055f,
                   .attack = 0.4f,
                   .decay = 2.f,
                   .sustain = 0.8f,
                   .release = 0.6f,
                   .detuneCents = 9,
                   .lowpass = t.padCutoff});

        // Bass.
        float root = SoundSynth::Midi(float(c.bass));
        // Shared by the Pulse and RootFifth patterns. The lowpass keeps the triangle dark so that
        // it stays beneath the pad and the melody.
        auto bassNote = [&](float start, float length, float freq, float amp) {
            s.Add({.start = start,
                   .length = length,
                   .freq = freq,
                   .wave = Wave::Triangle,
                   .amp = amp,
                   .attack = 0.01f,
                   .decay = 0.35f,
                   .sustain = 0.5f,
                   .release = 0.08f,
                   .lowpass = 650});
        };
        switch (t.bass) {
            // One long note per bar with a gentle attack. In the home track a bar is about 3.16
            // seconds and the note is 2.91 long, which leaves about a quarter of a second before
            // the next root.
            case Bass::Held:
                s.Add({.start = t0,
                       .length = bar * 0.92f,
                       .freq = root,
                       .amp = 0.26f,
                       .attack = 0.08f,
                       .decay = 1.5f,
                       .sustain = 0.6f,
                       .release = 0.3f});
                break;
            case Bass::Pulse: {
                // These are frequency factors, not semitones: 2 lifts the root by an octave, here
                // on beats two and four.
                const float octave[kSteps] = {1, 1, 2, 1, 1, 1, 2, 1};
                // Even steps fall on the beat and are louder than the odd ones between. Using 0.7
                // of a step leaves a gap, so repeated notes are heard as separate pulses.
                for (int i = 0; i < kSteps; ++i)
                    bassNote(t0 + float(i) * step, step * 0.7f, root * octave[i], i % 2 ? 0.16f : 0.22f);
                break;
            }
            case Bass::RootFifth:
                // The three notes start at 0, 1.5 and 2.5 beats, and each length stops a tenth of
                // a beat short of the next start or of the bar's end: 1.4, 2.4 and 3.9.
                bassNote(t0, beat * 1.4f, root, 0.24f);
                // 1.4983 is two to the power of 7/12, a fifth of seven semitones in equal
                // temperament. A bass of 38 therefore sounds here as 45.
                bassNote(t0 + beat * 1.5f, beat * 0.9f, root * 1.4983f, 0.18f);
                bassNote(t0 + beat * 2.5f, beat * 1.4f, root, 0.22f);
                break;
        }

        // Arpeggio over the pad tones.
        auto pluck = [&](float start, int tone, float amp, Wave wave, float cutoff) {
            // The length and envelope are fixed in seconds, so a pluck keeps its character at any
            // tempo; only the spacing between plucks follows the beat.
            s.Add({.start = start,
                   .length = 0.04f,
                   .freq = SoundSynth::Midi(float(tone)),
                   .wave = wave,
                   .amp = amp,
                   .attack = 0.003f,
                   .decay = 0.16f,
                   .release = 0.12f,
                   .lowpass = cutoff});
        };
        switch (t.arp) {
            // Four beats over three tones, so the remainder brings the last beat back to the first
            // tone. The home track's first chord, 57 60 64, gives 69, 72, 76, 69.
            case Arp::Quarters:
                for (int i = 0; i < 4; ++i)
                    pluck(t0 + float(i) * beat, c.tones[i % 3] + 12, 0.07f, Wave::Triangle, 1500);
                break;
            case Arp::UpEighths: {
                // Each half bar goes up and back down, and the second half is an octave higher.
                // The chord 57 60 64 gives 57, 60, 64, 60, then 69, 72, 76, 72.
                const int order[kSteps] = {0, 1, 2, 1, 0, 1, 2, 1};
                for (int i = 0; i < kSteps; ++i)
                    pluck(t0 + float(i) * step, c.tones[order[i]] + (i >= 4 ? 12 : 0), 0.07f, Wave::Square,
                          1800);
                break;
            }
            case Arp::Syncopated: {
                // Positions in eighth-note steps, that is beats 0, 1.5, 2.5 and 3. The first three
                // coincide with the starts of the RootFifth bass, so the two patterns lock
                // together in the track that uses both.
                const int at[] = {0, 3, 5, 6};
                const int order[] = {0, 2, 1, 2};
                // These notes bypass pluck because they need the FM settings, which it does not
                // take. With the chord 53 57 60 they come out as 65, 72, 69, 72.
                for (int i = 0; i < 4; ++i)
                    s.Add({.start = t0 + float(at[i]) * step,
                           .length = 0.03f,
                           .freq = SoundSynth::Midi(float(c.tones[order[i]] + 12)),
                           .amp = 0.09f,
                           .attack = 0.002f,
                           .decay = 0.15f,
                           .release = 0.15f,
                           .fmRatio = 4.f,
                           .fmIndex = 0.7f});
                break;
            }
            case Arp::Sixteenths: {
                // A four-note cycle at half-step spacing, so each beat holds one full cycle and
                // its first note is the louder one. The chord 55 59 62 gives 67, 71, 74, 71 on
                // each beat.
                const int order[] = {0, 1, 2, 1};
                for (int i = 0; i < 2 * kSteps; ++i)
                    pluck(t0 + float(i) * step / 2.f, c.tones[order[i % 4]] + 12, i % 4 == 0 ? 0.06f : 0.04f,
                          Wave::Triangle, 2200);
                break;
            }
        }

        // Melody: each note rings until the next one (at most half a bar).
        for (int i = 0; i < kSteps; ++i) {
            int midi = t.melody[b][i];
            if (!midi) continue;
            // Starts at one for the note's own step, then adds the rests after it, up to four
            // steps in total. The scan ends with the bar, so a note is not lengthened by rests
            // that open the next bar. In the row 69 0 0 0 72 0 77 0, the 69 gets four steps and
            // the 72 gets two.
            int rests = 1;
            while (i + rests < kSteps && rests < 4 && !t.melody[b][i + rests]) ++rests;
            // A tenth of the span is left free so that the next note starts cleanly. At 96 beats
            // per minute four steps become 4 * 0.3125 * 0.9 = 1.125 seconds.
            s.Add(LeadNote(t.lead, t0 + float(i) * step, float(rests) * step * 0.9f,
                           float(midi + t.melodyShift)));
        }

        // Drums, kept soft under everything else.
        auto kick = [&](float at) {
            // The pitch drops from 110 to 45 Hz within the short note, which turns a plain tone
            // into a thump.
            s.Add({.start = at,
                   .length = 0.04f,
                   .freq = 110,
                   .freqEnd = 45,
                   .amp = 0.34f,
                   .attack = 0.002f,
                   .decay = 0.09f,
                   .release = 0.08f});
        };
        // A highpassed noise burst of a few milliseconds; the caller sets only its time and
        // loudness.
        auto hat = [&](float at, float amp) {
            s.AddNoise({.start = at,
                        .length = 0.004f,
                        .amp = amp,
                        .attack = 0.0005f,
                        .decay = 0.012f,
                        .release = 0.01f,
                        .filter = Filter::High,
                        .cutoff = 7000});
        };
        switch (t.drums) {
            case Drums::None:
                break;
            // Kicks fall on beats one and three and the snare sound on beats two and four.
            case Drums::Backbeat:
                for (int q = 0; q < 4; ++q) {
                    float at = t0 + float(q) * beat;
                    if (q % 2 == 0) kick(at);
                    if (q % 2 == 1) {
                        s.AddNoise({.start = at,
                                    .length = 0.02f,
                                    .amp = 0.11f,
                                    .attack = 0.001f,
                                    .decay = 0.06f,
                                    .release = 0.06f,
                                    .filter = Filter::Band,
                                    .cutoff = 1800,
                                    .resonance = 1.2f});
                        // A short 190 Hz tone under the noise gives the snare sound some body; the
                        // noise alone would be only a hiss.
                        s.Add({.start = at,
                               .length = 0.02f,
                               .freq = 190,
                               .amp = 0.07f,
                               .attack = 0.001f,
                               .decay = 0.03f,
                               .release = 0.03f});
                    }
                    // A step is half a beat, so the hat sounds midway between beats, where neither
                    // kick nor snare falls.
                    hat(at + step, 0.05f);
                }
                break;
            case Drums::Shaker:
                kick(t0);
                // This kick comes 2.5 beats into the bar, together with the last RootFifth bass
                // note, instead of on beat three.
                kick(t0 + beat * 2.5f);
                // Sixteen bursts per bar, alternating louder and softer, imitate the back and
                // forth of a shaker. Their attack is longer than the hat's, so they swish rather
                // than tick.
                for (int i = 0; i < 2 * kSteps; ++i)
                    s.AddNoise({.start = t0 + float(i) * step / 2.f,
                                .length = 0.01f,
                                .amp = i % 2 ? 0.025f : 0.045f,
                                .attack = 0.004f,
                                .decay = 0.02f,
                                .release = 0.02f,
                                .filter = Filter::Band,
                                .cutoff = 5000,
                                .resonance = 1.5f});
                break;
        }
    }

    // The reverb adds to the signal, so levelling has to follow it; the other way round, the mix
    // could end above the chosen level. As the whole mix is scaled here, the amplitudes above set
    // the balance between parts, not the final loudness.
    s.Reverb(t.reverb, t.room);
    s.Normalize(0.7f);
    return s.Take();
}

}  // namespace

// A type without a score lasts 0 seconds, in step with the empty buffer Make returns for it.
float MusicSynth::Seconds(Music::Type type) {
    const TrackSpec* t = Spec(type);
    return t ? TrackSeconds(*t) : 0.f;
}

std::vector<float> MusicSynth::Make(Music::Type type) {
    const TrackSpec* t = Spec(type);
    // Each type has its own fixed seed, from 501 for Home to 504 for Main3, so the seed does not
    // vary from one run to the next.
    return t ? Render(*t, 500u + uint32_t(type)) : std::vector<float>{};
}

}  // namespace lumo
