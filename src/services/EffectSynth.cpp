/*
 * Builds the game's short sounds as sample buffers. Each effect is a small function that adds
 * tones and noise bursts to a SoundSynth, and a table row pairs it with a length and a peak level.
 * Render runs the function, sets the level, fades the edges and takes the samples. Seconds reads
 * the same row as Make, so a caller can learn the length without rendering. The enum value is the
 * row index, so the table must keep the order of Sound::Others.
 */
#include "services/EffectSynth.h"

#include <initializer_list>
#include <tuple>
#include <utility>

#include "services/SoundSynth.h"

namespace lumo {

namespace {

using Note = SoundSynth::Note;
using Noise = SoundSynth::Noise;
using Wave = SoundSynth::Wave;
using Filter = SoundSynth::Noise::Filter;

// MIDI numbers count semitones, so 12 more doubles the frequency and 12 less halves it: 69 is 440
// Hz and 57 is 220 Hz.
float M(float note) {
    return SoundSynth::Midi(note);
}

// A struck bell or chime: a sine modulated at twice its pitch, bright at the strike.
Note Bell(float start, float midi, float amp, float decay, float index = 1.1f) {
    // The decay time serves as the release too, so one number sets how long the bell rings. A
    // higher index adds overtones: ItemShow passes 0.9 for a soft bell, Match 1.4 for a bright
    // one.
    return {.start = start,
            .length = 0.05f,
            .freq = M(midi),
            .amp = amp,
            .attack = 0.002f,
            .decay = decay,
            .release = decay,
            .fmRatio = 2.f,
            .fmIndex = index};
}

// The buffer is seconds long, so this has to cover the latest layer's start, length and release,
// plus any reverb tail. peak sets the finished level, which leaves the amp values inside a build
// to act as the balance between its layers. build must not be null, as Render calls it directly.
struct Recipe {
    float seconds;
    float peak;
    void (*build)(SoundSynth&);
};

// A low thump under a puff of air. The noise takes 12 ms to rise against 2 ms for the tone, so the
// thump leads and the air follows.
void Shoot(SoundSynth& s) {
    s.Add({.length = 0.05f,
           .freq = 150,
           .freqEnd = 60,
           .amp = 0.8f,
           .attack = 0.002f,
           .decay = 0.06f,
           .release = 0.08f});
    // The band slides down from 2400 to 700 Hz, which makes the puff seem to move away.
    s.AddNoise({.length = 0.12f,
                .amp = 0.5f,
                .attack = 0.012f,
                .decay = 0.06f,
                .release = 0.06f,
                .filter = Filter::Band,
                .cutoff = 2400,
                .cutoffEnd = 700,
                .resonance = 0.9f});
}

// Three layers start together and are short enough to fuse into one knock: a falling body, a
// higher tone for hardness and a tick of noise. The longest, the body, takes 0.03 + 0.05 = 0.08 s
// of the 0.15 s.
void Hit(SoundSynth& s) {
    s.Add({.length = 0.03f,
           .freq = 420,
           .freqEnd = 260,
           .amp = 0.7f,
           .attack = 0.001f,
           .decay = 0.03f,
           .release = 0.05f});
    s.Add({.length = 0.01f,
           .freq = 900,
           .wave = Wave::Triangle,
           .amp = 0.3f,
           .attack = 0.001f,
           .decay = 0.01f,
           .release = 0.02f});
    s.AddNoise({.length = 0.01f,
                .amp = 0.3f,
                .attack = 0.0005f,
                .decay = 0.01f,
                .release = 0.01f,
                .filter = Filter::Band,
                .cutoff = 1800,
                .resonance = 1.f});
}

// A falling pop and a noise burst carry the blast in the first tenth of a second or so; the pings
// then fill the rest of the 0.7 s.
void Explosion(SoundSynth& s) {
    s.Add({.length = 0.04f,
           .freq = 700,
           .freqEnd = 160,
           .amp = 0.7f,
           .attack = 0.001f,
           .decay = 0.05f,
           .release = 0.06f});
    s.AddNoise({.length = 0.06f,
                .amp = 0.6f,
                .attack = 0.001f,
                .decay = 0.05f,
                .release = 0.08f,
                .filter = Filter::Band,
                .cutoff = 3200,
                .cutoffEnd = 900,
                .resonance = 1.2f});
    // Sparkle: high pentatonic pings scattered after the pop, fading.
    const float sparks[][2] = {{0.03f, 96},  {0.07f, 100}, {0.11f, 103}, {0.16f, 98},
                               {0.21f, 105}, {0.27f, 101}, {0.33f, 108}};
    // Each pair is a start time and a note. Later pings are quieter: 0.18 * (1 - 0.03 * 1.5) is
    // about 0.17 for the first and 0.18 * (1 - 0.33 * 1.5) about 0.09 for the last. The factor
    // reaches zero at 0.67 s, so starts have to stay below that.
    for (auto& p : sparks) s.Add(Bell(p[0], p[1], 0.18f * (1.f - p[0] * 1.5f), 0.07f, 1.f));
    s.Reverb(0.25f, 0.5f);
}

// Two bells a fifth apart (7 semitones). The second enters after 70 ms while the first still
// rings, so they are heard as one rising figure.
void Match(SoundSynth& s) {
    s.Add(Bell(0.f, 88, 0.4f, 0.16f, 1.4f));
    s.Add(Bell(0.07f, 95, 0.4f, 0.16f, 1.4f));
    s.Reverb(0.2f, 0.4f);
}

// The noise swells over 0.1 s as its band climbs from 500 to 2800 Hz, and the low boom is placed
// at 0.12 s, just as the swell has reached its height.
void FireBall(SoundSynth& s) {
    s.AddNoise({.length = 0.2f,
                .amp = 0.5f,
                .attack = 0.1f,
                .decay = 0.12f,
                .release = 0.15f,
                .filter = Filter::Band,
                .cutoff = 500,
                .cutoffEnd = 2800,
                .resonance = 0.8f});
    s.Add({.start = 0.12f,
           .length = 0.06f,
           .freq = 110,
           .freqEnd = 50,
           .amp = 0.7f,
           .attack = 0.003f,
           .decay = 0.08f,
           .release = 0.1f});
    // The crackles are 40, 50, 60 and 70 ms apart, so they thin out like a dying fire; even gaps
    // would sound like a ticking machine.
    for (float t : {0.15f, 0.19f, 0.24f, 0.3f, 0.37f})
        s.AddNoise({.start = t,
                    .length = 0.003f,
                    .amp = 0.35f,
                    .attack = 0.0005f,
                    .decay = 0.004f,
                    .release = 0.004f,
                    .filter = Filter::High,
                    .cutoff = 5000});
}

// Both voices fall two octaves in the same time, 880 to 220 Hz and 587 to 147 Hz, so they stay a
// fifth apart all the way down (880 / 587 is about 1.5). A change to one voice's ends needs the
// same ratio in the other. The wobble makes 14 * 0.55, nearly 8 turns.
void MoveBack(SoundSynth& s) {
    // A falling "rewind" sweep in fifths with a fast wobble.
    for (auto [from, to, amp] : {std::tuple{880.f, 220.f, 0.5f}, std::tuple{587.f, 147.f, 0.3f}})
        s.Add({.length = 0.55f,
               .freq = from,
               .freqEnd = to,
               .wave = Wave::Triangle,
               .amp = amp,
               .attack = 0.02f,
               .decay = 0.6f,
               .sustain = 0.3f,
               .release = 0.15f,
               .lowpass = 3000,
               .vibratoHz = 14,
               .vibratoCents = 40});
    s.Reverb(0.15f, 0.3f);
}

// The fmRatio of 3.5 is not a whole number, so the overtones fall between the harmonics of the
// note; a whole ratio would turn the glass into an ordinary bell.
void Pause(SoundSynth& s) {
    // Glassy, slightly inharmonic: time freezing.
    for (float midi : {84.f, 91.f})
        s.Add({.length = 0.1f,
               .freq = M(midi),
               .amp = 0.35f,
               .attack = 0.004f,
               .decay = 0.35f,
               .release = 0.3f,
               .fmRatio = 3.5f,
               .fmIndex = 0.7f});
    s.Add(Bell(0.05f, 103, 0.12f, 0.1f));
    s.Reverb(0.3f, 0.6f);
}

void Win(SoundSynth& s) {
    // A major chord from the bottom up, with its root again an octave higher. The same four notes
    // are played singly first and then together.
    const float arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The steps start at 0, 0.11, 0.22 and 0.33 s.
        float t = 0.11f * float(i);
        s.Add({.start = t,
               .length = 0.08f,
               .freq = M(arp[i]),
               .amp = 0.4f,
               .attack = 0.002f,
               .decay = 0.18f,
               .release = 0.15f,
               .fmRatio = 1.f,
               .fmIndex = 1.2f});
        // The same step an octave lower and much quieter, which gives the thin bell tone some
        // body.
        s.Add({.start = t,
               .length = 0.08f,
               .freq = M(arp[i] - 12),
               .wave = Wave::Triangle,
               .amp = 0.15f,
               .attack = 0.002f,
               .decay = 0.15f,
               .release = 0.1f});
    }
    // All four notes enter together at 0.48 s, 0.15 s after the last step. Start, length and
    // release add up to 0.48 + 0.9 + 0.4 = 1.78 s of the recipe's 1.9 s, so a longer hold needs a
    // longer recipe.
    for (float midi : arp)
        s.Add({.start = 0.48f,
               .length = 0.9f,
               .freq = M(midi),
               .wave = Wave::Saw,
               .amp = 0.14f,
               .attack = 0.03f,
               .decay = 0.8f,
               .sustain = 0.5f,
               .release = 0.4f,
               .detuneCents = 8,
               .lowpass = 2400});
    // Placed on the chord's start: its 2 ms attack gives an edge to the saws, which take 30 ms to
    // rise.
    s.Add(Bell(0.48f, 88, 0.3f, 0.5f, 1.f));
    s.Reverb(0.25f, 0.6f);
}

void Fail(SoundSynth& s) {
    // Each row is a start, a note and a length. The notes sink by semitones from 67 to 64, and the
    // last is held longest, ending its release at 0.75 + 0.55 + 0.15 = 1.45 s of 1.5 s.
    const float notes[][3] = {{0.f, 67, 0.22f}, {0.25f, 66, 0.22f}, {0.5f, 65, 0.22f}, {0.75f, 64, 0.55f}};
    for (auto& n : notes) {
        // The last note is told by its start time: only 0.75 is above 0.7. Moving the rows in time
        // means moving this limit too.
        bool last = n[0] > 0.7f;
        s.Add({.start = n[0],
               .length = n[2],
               .freq = M(n[1]),
               .wave = Wave::Triangle,
               .amp = 0.45f,
               .attack = 0.01f,
               .decay = 0.5f,
               .sustain = 0.6f,
               .release = 0.15f,
               .lowpass = 1600,
               .vibratoHz = last ? 5.f : 0.f,
               .vibratoCents = last ? 25.f : 0.f});
        // An octave below and without vibrato, so the last note wavers over a steady bass.
        s.Add({.start = n[0],
               .length = n[2],
               .freq = M(n[1] - 12),
               .amp = 0.2f,
               .attack = 0.01f,
               .decay = 0.5f,
               .sustain = 0.6f,
               .release = 0.15f});
    }
    s.Reverb(0.2f, 0.5f);
}

// The pitch rises exactly one octave, 800 to 1600 Hz, under a faint hiss filtered to lie well
// above it.
void ChangeColor(SoundSynth& s) {
    s.Add({.length = 0.2f,
           .freq = 800,
           .freqEnd = 1600,
           .amp = 0.4f,
           .attack = 0.01f,
           .decay = 0.12f,
           .release = 0.1f,
           .fmRatio = 2.f,
           .fmIndex = 0.8f});
    s.AddNoise({.length = 0.15f,
                .amp = 0.12f,
                .attack = 0.03f,
                .decay = 0.08f,
                .release = 0.08f,
                .filter = Filter::High,
                .cutoff = 6000});
    s.Reverb(0.2f, 0.4f);
}

void Warming(SoundSynth& s) {
    // Two low, round bongs: a warning that does not nag.
    for (float t : {0.f, 0.38f}) {
        // With an fmRatio of 1 the overtones stay on multiples of the note, so even the strong
        // index of 2.2 sounds round and not metallic.
        s.Add({.start = t,
               .length = 0.08f,
               .freq = M(57),
               .amp = 0.5f,
               .attack = 0.004f,
               .decay = 0.22f,
               .release = 0.2f,
               .fmRatio = 1.f,
               .fmIndex = 2.2f});
        // Note 45 is an octave under 57. Length and release end at 0.28 s, before the next strike
        // at 0.38 s, which keeps the two bongs apart.
        s.Add({.start = t,
               .length = 0.08f,
               .freq = M(45),
               .amp = 0.3f,
               .attack = 0.004f,
               .decay = 0.2f,
               .release = 0.2f});
    }
    s.Reverb(0.15f, 0.4f);
}

// Compliments climb: each level adds a note to a rising major arpeggio.
void Compliment(SoundSynth& s, std::initializer_list<float> notes, bool sparkle) {
    // t is the start of the next note. After Text4's five notes it stands at 0.4 s, which puts the
    // two sparkles at 0.42 and 0.48 s, clear of the melody.
    float t = 0;
    for (float midi : notes) {
        s.Add(Bell(t, midi, 0.35f, 0.2f));
        t += 0.08f;
    }
    if (sparkle) {
        s.Add(Bell(t + 0.02f, 103, 0.15f, 0.12f));
        s.Add(Bell(t + 0.08f, 108, 0.12f, 0.12f));
    }
    s.Reverb(0.22f, 0.5f);
}
// These wrappers exist because the table holds plain function pointers that take only the synth.
// Text2 and Text3 each add a lower note in front, and Text4 adds a higher one at the end; the
// recipe lengths grow with them from 0.6 to 1 s.
void Text1(SoundSynth& s) {
    Compliment(s, {79, 84}, false);
}
void Text2(SoundSynth& s) {
    Compliment(s, {76, 79, 84}, false);
}
void Text3(SoundSynth& s) {
    Compliment(s, {72, 76, 79, 84}, false);
}
void Text4(SoundSynth& s) {
    Compliment(s, {72, 76, 79, 84, 88}, true);
}

// A heavy thump with a clang on top and a noise tick that sharpens the first instant.
void Boss1(SoundSynth& s) {
    s.Add({.length = 0.06f,
           .freq = 120,
           .freqEnd = 55,
           .amp = 0.8f,
           .attack = 0.002f,
           .decay = 0.1f,
           .release = 0.12f});
    // A ratio of 1.41 puts the overtones off the harmonic series, and the high index makes them
    // strong: that is what sounds like struck metal.
    s.Add({.length = 0.05f,
           .freq = 330,
           .amp = 0.35f,
           .attack = 0.001f,
           .decay = 0.12f,
           .release = 0.15f,
           .fmRatio = 1.41f,
           .fmIndex = 3.f});
    s.AddNoise({.length = 0.02f,
                .amp = 0.4f,
                .attack = 0.0005f,
                .decay = 0.03f,
                .release = 0.03f,
                .filter = Filter::Band,
                .cutoff = 2200,
                .resonance = 1.f});
}

// The saw drops almost three octaves in 0.18 s for a zap, with its harshest overtones cut by the
// low-pass. The second tone falls beneath it and adds weight.
void Boss2(SoundSynth& s) {
    s.Add({.length = 0.18f,
           .freq = 1400,
           .freqEnd = 180,
           .wave = Wave::Saw,
           .amp = 0.45f,
           .attack = 0.003f,
           .decay = 0.12f,
           .sustain = 0.2f,
           .release = 0.08f,
           .lowpass = 3200});
    s.Add({.length = 0.15f,
           .freq = 300,
           .freqEnd = 100,
           .amp = 0.4f,
           .attack = 0.003f,
           .decay = 0.1f,
           .release = 0.08f});
}

// Both layers are low-passed, the noise at 1500 and the square at 1200 Hz, so the blow sounds
// dull. The square falls one octave, 180 to 90 Hz.
void Boss2Hit(SoundSynth& s) {
    s.AddNoise({.length = 0.05f,
                .amp = 0.6f,
                .attack = 0.001f,
                .decay = 0.06f,
                .release = 0.08f,
                .filter = Filter::Low,
                .cutoff = 1500,
                .resonance = 0.8f});
    s.Add({.length = 0.06f,
           .freq = 180,
           .freqEnd = 90,
           .wave = Wave::Square,
           .amp = 0.35f,
           .attack = 0.002f,
           .decay = 0.07f,
           .release = 0.08f,
           .lowpass = 1200});
}

// The ratio of 3.01 is a hair off a whole number, so the overtones sit slightly out of tune and
// shimmer.
void Boss3(SoundSynth& s) {
    s.Add({.length = 0.12f,
           .freq = 1800,
           .freqEnd = 2600,
           .amp = 0.35f,
           .attack = 0.002f,
           .decay = 0.12f,
           .release = 0.15f,
           .fmRatio = 3.01f,
           .fmIndex = 2.f});
    // A second ping at a fixed 2400 Hz enters while the first is still sliding up, and answers it.
    s.Add({.start = 0.06f,
           .length = 0.05f,
           .freq = 2400,
           .amp = 0.25f,
           .attack = 0.002f,
           .decay = 0.1f,
           .release = 0.12f,
           .fmRatio = 3.01f,
           .fmIndex = 1.5f});
    s.AddNoise({.length = 0.03f,
                .amp = 0.25f,
                .attack = 0.001f,
                .decay = 0.04f,
                .release = 0.04f,
                .filter = Filter::High,
                .cutoff = 6500});
    s.Reverb(0.25f, 0.5f);
}

// A slow rise that ends in a bell. The tone climbs one octave, 196 to 392 Hz, over 0.7 s, and
// noise swells under it.
void StarLevel(SoundSynth& s) {
    s.AddNoise({.length = 0.7f,
                .amp = 0.4f,
                .attack = 0.45f,
                .decay = 0.5f,
                .release = 0.35f,
                .filter = Filter::Low,
                .cutoff = 200,
                .cutoffEnd = 450,
                .resonance = 0.5f});
    s.Add({.length = 0.7f,
           .freq = 196,
           .freqEnd = 392,
           .wave = Wave::Triangle,
           .amp = 0.35f,
           .attack = 0.35f,
           .decay = 1.f,
           .sustain = 0.6f,
           .release = 0.25f,
           .lowpass = 1500});
    // Starts just after the 0.7 s climb. Note 79 is about 784 Hz, an octave above where the tone
    // arrives, so the bell completes it; a change to the sweep's end should move this note too.
    s.Add(Bell(0.72f, 79, 0.35f, 0.25f, 1.f));
    s.Reverb(0.2f, 0.5f);
}

// Two tones glide up together, the second at exactly twice the first at both ends (380 and 760,
// 900 and 1800 Hz), so the ear takes them as one brighter sound.
void BallHidden(SoundSynth& s) {
    s.Add({.length = 0.1f,
           .freq = 380,
           .freqEnd = 900,
           .amp = 0.55f,
           .attack = 0.004f,
           .decay = 0.08f,
           .release = 0.08f});
    s.Add({.length = 0.1f,
           .freq = 760,
           .freqEnd = 1800,
           .wave = Wave::Triangle,
           .amp = 0.12f,
           .attack = 0.004f,
           .decay = 0.05f,
           .release = 0.06f});
}

// A sharp high crack comes first in the ear, over a mid-band burst that lasts longer and a short
// falling thud.
void Bang(SoundSynth& s) {
    s.AddNoise({.length = 0.015f,
                .amp = 0.7f,
                .attack = 0.0005f,
                .decay = 0.02f,
                .release = 0.03f,
                .filter = Filter::High,
                .cutoff = 3000});
    s.AddNoise({.length = 0.05f,
                .amp = 0.5f,
                .attack = 0.001f,
                .decay = 0.06f,
                .release = 0.08f,
                .filter = Filter::Band,
                .cutoff = 1200,
                .resonance = 1.f});
    // Three tiny snaps after the crack, with gaps of 30 and 40 ms, break up the tail.
    for (float t : {0.02f, 0.05f, 0.09f})
        s.AddNoise({.start = t,
                    .length = 0.002f,
                    .amp = 0.4f,
                    .attack = 0.0003f,
                    .decay = 0.004f,
                    .release = 0.004f,
                    .filter = Filter::High,
                    .cutoff = 4500});
    s.Add({.length = 0.03f,
           .freq = 260,
           .freqEnd = 120,
           .amp = 0.5f,
           .attack = 0.001f,
           .decay = 0.04f,
           .release = 0.05f});
}

void Boss2Win(SoundSynth& s) {
    // Each row is a start, a note and a length. The notes step down a minor chord (69, 65, 62),
    // with 0.06 s between one note's length and the next start; the release of 0.12 s bridges that
    // gap.
    const float notes[][3] = {{0.f, 69, 0.22f}, {0.28f, 65, 0.22f}, {0.56f, 62, 0.35f}};
    for (auto& n : notes) {
        s.Add({.start = n[0],
               .length = n[2],
               .freq = M(n[1]),
               .wave = Wave::Triangle,
               .amp = 0.45f,
               .attack = 0.01f,
               .decay = 0.4f,
               .sustain = 0.5f,
               .release = 0.12f,
               .lowpass = 2000,
               .vibratoHz = 6,
               .vibratoCents = 35});
        // A quiet square an octave lower, kept steady while the voice above wavers.
        s.Add({.start = n[0],
               .length = n[2],
               .freq = M(n[1] - 12),
               .wave = Wave::Square,
               .amp = 0.1f,
               .attack = 0.01f,
               .decay = 0.4f,
               .sustain = 0.5f,
               .release = 0.12f,
               .lowpass = 900});
    }
}

// A growl: two things make it restless, the detuning of 12 cents and a vibrato of 60 cents at 9
// Hz, about 4 turns in the half second. The low-pass at 800 Hz keeps the saw dark.
void Boss2Move(SoundSynth& s) {
    s.Add({.length = 0.5f,
           .freq = 110,
           .wave = Wave::Saw,
           .amp = 0.4f,
           .attack = 0.08f,
           .decay = 1.f,
           .sustain = 0.8f,
           .release = 0.15f,
           .detuneCents = 12,
           .lowpass = 800,
           .vibratoHz = 9,
           .vibratoCents = 60});
    s.AddNoise({.length = 0.5f,
                .amp = 0.18f,
                .attack = 0.1f,
                .decay = 1.f,
                .release = 0.15f,
                .filter = Filter::Band,
                .cutoff = 600,
                .resonance = 1.f});
}

// A dull thud with a little knock at its front: the tone falls from 160 to 70 Hz while the noise
// and the 500 Hz tick are over within a few hundredths of a second.
void Boss2Het(SoundSynth& s) {
    s.Add({.length = 0.04f,
           .freq = 160,
           .freqEnd = 70,
           .amp = 0.7f,
           .attack = 0.002f,
           .decay = 0.06f,
           .release = 0.06f});
    s.AddNoise({.length = 0.015f,
                .amp = 0.4f,
                .attack = 0.0005f,
                .decay = 0.02f,
                .release = 0.02f,
                .filter = Filter::Band,
                .cutoff = 900,
                .resonance = 1.f});
    s.Add({.length = 0.01f,
           .freq = 500,
           .wave = Wave::Triangle,
           .amp = 0.25f,
           .attack = 0.0005f,
           .decay = 0.015f,
           .release = 0.02f});
}

void ItemShow(SoundSynth& s) {
    // A soft rising shimmer: something has landed on the field.
    s.Add({.length = 0.18f,
           .freq = M(79),
           .freqEnd = M(91),
           .wave = Wave::Triangle,
           .amp = 0.3f,
           .attack = 0.03f,
           .decay = 0.2f,
           .release = 0.12f,
           .vibratoHz = 9,
           .vibratoCents = 25});
    // Three bells of a rising major chord, 60 ms apart, laid over the glide from note 79 to 91,
    // which is one octave.
    for (auto [t, midi] : {std::pair{0.08f, 96.f}, std::pair{0.14f, 100.f}, std::pair{0.2f, 103.f}})
        s.Add(Bell(t, midi, 0.2f, 0.09f, 0.9f));
    s.Reverb(0.3f, 0.5f);
}

void ItemTake(SoundSynth& s) {
    // A bright two-note pick-up over a short pop.
    s.AddNoise({.length = 0.02f,
                .amp = 0.35f,
                .attack = 0.001f,
                .decay = 0.02f,
                .release = 0.02f,
                .filter = Filter::Band,
                .cutoff = 2600,
                .resonance = 1.f});
    // The two bells are a fifth apart, and the second rings longer (0.18 against 0.12 s), so the
    // figure comes to rest on the upper note.
    s.Add(Bell(0.f, 84, 0.45f, 0.12f, 1.3f));
    s.Add(Bell(0.06f, 91, 0.45f, 0.18f, 1.3f));
    // Enters with the second bell and an octave below it (79 under 91), quiet enough to thicken
    // the note without being heard as a third one.
    s.Add({.start = 0.06f,
           .length = 0.12f,
           .freq = M(79),
           .wave = Wave::Square,
           .amp = 0.08f,
           .attack = 0.005f,
           .decay = 0.1f,
           .release = 0.08f,
           .lowpass = 2500});
    s.Reverb(0.2f, 0.4f);
}

// The tone is over after 0.01 + 0.02 = 0.03 s and the noise sooner, so the 0.07 s of the recipe
// leave room for the closing fade.
void ButtonClick(SoundSynth& s) {
    s.Add({.length = 0.01f,
           .freq = 1900,
           .freqEnd = 1400,
           .amp = 0.5f,
           .attack = 0.0008f,
           .decay = 0.012f,
           .release = 0.02f});
    s.AddNoise({.length = 0.004f,
                .amp = 0.25f,
                .attack = 0.0005f,
                .decay = 0.003f,
                .release = 0.005f,
                .filter = Filter::Band,
                .cutoff = 4500,
                .resonance = 0.8f});
}

// Indexed by Sound::Others.
const Recipe kOthers[Sound::kOthersCount] = {
    {0.25f, 0.7f, Shoot},       {0.15f, 0.6f, Hit},       {0.7f, 0.75f, Explosion},
    {0.55f, 0.6f, Match},       {0.6f, 0.7f, FireBall},   {0.8f, 0.6f, MoveBack},
    {0.8f, 0.55f, Pause},       {1.9f, 0.75f, Win},       {1.5f, 0.6f, Fail},
    {0.4f, 0.55f, ChangeColor}, {0.95f, 0.7f, Warming},   {0.6f, 0.65f, Text1},
    {0.7f, 0.65f, Text2},       {0.8f, 0.65f, Text3},     {1.0f, 0.65f, Text4},
    {0.5f, 0.75f, Boss1},       {0.4f, 0.6f, Boss2},      {0.4f, 0.7f, Boss2Hit},
    {0.55f, 0.55f, Boss3},      {1.3f, 0.65f, StarLevel}, {0.28f, 0.6f, BallHidden},
    {0.4f, 0.75f, Bang},        {1.1f, 0.6f, Boss2Win},   {0.75f, 0.55f, Boss2Move},
    {0.3f, 0.7f, Boss2Het},     {0.5f, 0.6f, ItemShow},   {0.45f, 0.65f, ItemTake},
};
// The one button recipe; ButtonSeconds and MakeButton both use it for Default alone.
const Recipe kButton{0.07f, 0.55f, ButtonClick};

// The level is set after the build because it depends on the sum of all layers. The fades come
// after it: 0.5 ms in, short enough to keep the attack, and 10 ms out, so a tail cut off by the
// end of the buffer does not click.
std::vector<float> Render(const Recipe& r, uint32_t seed) {
    SoundSynth s(r.seconds, seed);
    r.build(s);
    s.Normalize(r.peak);
    s.FadeEdges(0.0005f, 0.01f);
    return s.Take();
}

// Guards the table index, as an enum can hold a value outside its named ones.
bool Valid(Sound::Others type) {
    return int(type) >= 0 && int(type) < Sound::kOthersCount;
}

}  // namespace

float EffectSynth::Seconds(Sound::Others type) {
    // 0 here goes with the empty buffer from Make, so length and samples agree for an unknown type
    // too.
    return Valid(type) ? kOthers[int(type)].seconds : 0.f;
}

std::vector<float> EffectSynth::Make(Sound::Others type) {
    if (!Valid(type)) return {};
    // The seed is fixed for each type, 1000 plus its index, so an effect starts from the same seed
    // on every render while two effects differ.
    return Render(kOthers[int(type)], 1000u + uint32_t(type));
}

float EffectSynth::ButtonSeconds(Sound::Button type) {
    return type == Sound::Button::Default ? kButton.seconds : 0.f;
}

std::vector<float> EffectSynth::MakeButton(Sound::Button type) {
    if (type != Sound::Button::Default) return {};
    return Render(kButton, 77u);
}

}  // namespace lumo
