/*
 * Exercises sound from the component down to the device: AudioSource on a backend that records
 * voices, clips that make their samples late, the resampler, the choice of backend at start, the
 * real mixer, and the WAV writer. The current AudioBackend is shared by the whole program, so the
 * fixtures that touch it hold a ScopedAudio. Most clips come from Tone; those that count how often
 * samples are made use AudioClip::Deferred with a counter in the maker. Source tests run on game
 * time, while mixer tests run against a device that plays in real time and therefore use long
 * clips where a voice must still be alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"
#include "platform/AudioResampler.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/MixerAudioBackend.h"
#include "platform/NullAudioBackend.h"
#include "platform/WavFile.h"
#include "support/EngineFixture.h"
#include "support/ScopedAudio.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// Makes a sine at half of full scale. The sample count is rounded down, and each phase is worked
// out from the index instead of being added up, so rounding does not build up over a long tone.
AudioClipPtr Tone(const std::string& name, double seconds, float freq = 440.f) {
    std::vector<float> s(size_t(seconds * AudioClip::kDefaultRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * float(std::sin(6.283185307 * freq * double(i) / AudioClip::kDefaultRate));
    return AudioClip::FromSamples(name, std::move(s));
}

class AudioSourceTest : public EngineTest {
protected:
    ScopedAudio audio;
    NullAudioBackend& backend() { return audio.backend(); }
    // The base class, with its engine and scene, is constructed before the members, so the source
    // can be made in an initialiser.
    AudioSource* source = scene().Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, NullBackendRecordsVoicesAndRunsThemOnGameTime) {
    // Moves game time off zero first, so a record that left its time at 0 would not match the
    // clock below.
    Frames(3);
    source->clip = Tone("beep", 0.5);
    source->SetVolume(0.8f);
    source->SetPitch(2.f);
    source->Play();
    ASSERT_EQ(backend().plays().size(), 1u);
    const AudioPlayRecord& p = backend().plays()[0];
    EXPECT_EQ(p.clip, "beep");
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_FLOAT_EQ(p.pitch, 2.f);
    EXPECT_DOUBLE_EQ(p.time, Time::timeAsDouble());
    EXPECT_FALSE(p.loop);
    // At pitch 2 the half-second clip lasts a quarter second.
    RunFor(0.2f);
    EXPECT_TRUE(source->isPlaying());
    // Now 0.3 s in all, past the 0.25 s the voice lasts; the check before it, at 0.2 s, was still
    // inside.
    RunFor(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverPlayAndPlayReplacesOnlyItsOwnVoice) {
    source->clip = Tone("pad", 0.2);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(Tone("click", 1.0), 0.5f);
    source->PlayOneShot(Tone("click", 1.0), 2.f);  // capped at full gain
    ASSERT_EQ(backend().plays().size(), 3u);
    auto first = backend().plays()[0].voice;
    // A one-shot's gain is the source's volume times its own scale: 0.8 * 0.5 = 0.4. The cap falls
    // on the product, so 0.8 * 2 = 1.6 becomes 1; capping the scale first would have given 0.8.
    EXPECT_FLOAT_EQ(backend().plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(backend().plays()[2].volume, 1.f);
    EXPECT_FALSE(backend().plays()[1].loop);

    RunFor(0.5f);  // the loop outlives its clip's length
    EXPECT_GT(backend().Gain(first), 0.f);
    source->Play();
    // A gain of -1 is the answer for a voice that has ended, which keeps it apart from a muted
    // voice at 0.
    EXPECT_EQ(backend().Gain(first), -1.f);
    EXPECT_GT(backend().Gain(backend().plays()[1].voice), 0.f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends the one-shots as well as the source's own voice, whereas the second Play above
    // left them running.
    for (auto& p : backend().plays()) EXPECT_EQ(backend().Gain(p.voice), -1.f) << p.clip;
}

TEST_F(AudioSourceTest, VolumeAndMuteActOnLiveVoicesAndMutedVoicesKeepRunning) {
    source->clip = Tone("pad", 1.0);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Tone("shot", 1.0), 0.5f);
    auto main = backend().plays()[0].voice, shot = backend().plays()[1].voice;

    source->SetMute(true);
    // Zero and not -1: muting silences the voices without ending them.
    EXPECT_EQ(backend().Gain(main), 0.f);
    EXPECT_EQ(backend().Gain(shot), 0.f);
    // A volume set while muted is remembered but not heard. After the unmute it reaches both
    // voices: 0.6 * 1 for the loop and 0.6 * 0.5 = 0.3 for the shot.
    source->SetVolume(0.6f);
    EXPECT_EQ(backend().Gain(main), 0.f);
    EXPECT_TRUE(source->isPlaying());
    // Started under mute, this one is recorded at 0 but keeps its own scale of 1, so it comes up
    // at 0.6 with the others.
    source->PlayOneShot(Tone("muted", 1.0));
    EXPECT_EQ(backend().plays().back().volume, 0.f);

    source->SetMute(false);
    EXPECT_FLOAT_EQ(backend().Gain(main), 0.6f);
    EXPECT_FLOAT_EQ(backend().Gain(shot), 0.3f);
    EXPECT_FLOAT_EQ(backend().Gain(backend().plays().back().voice), 0.6f);
}

TEST_F(AudioSourceTest, SettingsAreClampedToTheirRanges) {
    // The same number goes to both setters. Volume is held to 0..1 and pitch to 0.1..4, so 9 gives
    // 1 and 4. NaN compares false with everything and needs an answer of its own: silence for
    // volume, normal speed for pitch.
    struct Case {
        float in, volume, pitch;
    } cases[] = {
        {1.7f, 1.f, 1.7f}, {-1.f, 0.f, 0.1f}, {NAN, 0.f, 1.f}, {9.f, 1.f, 4.f}, {0.25f, 0.25f, 0.25f}};
    for (auto& c : cases) {
        source->SetVolume(c.in);
        source->SetPitch(c.in);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << c.in;
    }
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    source->clip = Tone("pad", 1.0);
    source->SetLoop(true);
    source->Play();
    // The id is copied out beforehand, because source must not be touched once its object is
    // destroyed.
    auto voice = backend().plays()[0].voice;
    scene().Destroy(source->gameObject());
    Frames(1);
    EXPECT_EQ(backend().Gain(voice), -1.f);
}

TEST_F(AudioSourceTest, NullBackendNeverMakesADeferredClipsSamples) {
    int made = 0;
    // The length comes from the declared numbers alone, 22050 frames at 44100 per second = 0.5 s,
    // so a backend can time the voice without calling the maker.
    source->clip = AudioClip::Deferred("lazy", 22050, 44100, [&] {
        ++made;
        return std::vector<float>(10, 0.5f);
    });
    EXPECT_DOUBLE_EQ(source->clip->length(), 0.5);
    source->Play();
    RunFor(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(made, 0);
    // The first use makes it once, padded to its declared length.
    EXPECT_EQ(source->clip->samples().size(), 22050u);
    // Index 9 is the last of the ten samples the maker returned, and index 10 the first of the
    // padding.
    EXPECT_EQ(source->clip->samples()[9], 0.5f);
    EXPECT_EQ(source->clip->samples()[10], 0.f);
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, PrepareAsyncMakesTheSamplesOnceInTheBackground) {
    int made = 0;
    auto clip = AudioClip::Deferred("bg", 4, 44100, [&] {
        ++made;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    });
    // The second call must not start a second making. The counter is a plain int changed by the
    // maker, so it is read only after samples() has handed over the result.
    clip->PrepareAsync();
    clip->PrepareAsync();
    // The maker returns five samples, but the clip was declared with four, so the last is cut off.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(made, 1);
}

// A made clip may let its samples go and makes them again when asked; a clip given its samples keeps them.
TEST(AudioClipTest, ReleasedSamplesAreMadeAgainOnlyWhenAskedFor) {
    int made = 0;
    auto clip = AudioClip::Deferred("music", 3, 44100, [&] {
        ++made;
        return std::vector<float>{0.5f, -0.5f, 0.25f};
    });
    clip->ReleaseSamples();
    EXPECT_EQ(made, 0) << "nothing to let go before they are made";
    EXPECT_EQ(clip->samples().size(), 3u);
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, -0.5f, 0.25f}));
    EXPECT_EQ(made, 2);

    auto given = AudioClip::FromSamples("given", {0.1f, 0.2f});
    given->ReleaseSamples();
    EXPECT_TRUE(given->loaded());
    EXPECT_EQ(given->samples(), (std::vector<float>{0.1f, 0.2f}));
}

TEST(AudioResamplerTest, LinearResamplingTable) {
    // Each sample equals its index, so each output value is the position it was read from. Step
    // 1.5 reads at 0, 1.5 and 3 and stops, as 4.5 lies past the end; step 0.5 still includes
    // position 4. A step of zero or less would never reach the end and gives nothing. All the
    // values are exact in a float, so plain equality works.
    const std::vector<float> in = {0, 1, 2, 3, 4};
    struct Case {
        double step;
        std::vector<float> out;
    } cases[] = {
        {1.0, {0, 1, 2, 3, 4}},
        {2.0, {0, 2, 4}},
        {0.5, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4}},
        {1.5, {0, 1.5f, 3}},
        {10.0, {0}},
        {0.0, {}},
        {-1.0, {}},
    };
    for (auto& c : cases) EXPECT_EQ(AudioResampler::Linear(in, c.step), c.out) << c.step;
    EXPECT_TRUE(AudioResampler::Linear(std::vector<float>{}, 1.0).empty());
}

// Counts sign changes between neighbours, with zero taken as positive, so -1, 0, 1 counts once. A
// sine crosses twice per cycle, about 880 times for a second at 440 Hz. Starting at index 1 gives
// 0 for an empty or one-sample input.
int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(AudioResamplerTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    auto clip = Tone("a", 1.0, 440.f);
    auto up = AudioResampler::Linear(clip->samples(), 2.0);
    EXPECT_NEAR(double(up.size()), clip->frames() / 2.0, 1.0);
    EXPECT_NEAR(ZeroCrossings(up), ZeroCrossings(clip->samples()), 2);  // same cycles in half the samples
}

class AudioStartTest : public ::testing::Test {
protected:
    ScopedAudio audio;
    std::vector<std::string> log;
    void SetUp() override { Log::Capture(&log); }
    // The capture holds a pointer to the log member, so it is taken away here, before the fixture
    // and its log are destroyed.
    void TearDown() override { Log::Capture(nullptr); }
};

// Differs from the null backend only in its name, which is how the test tells that the opened
// device was taken.
class FakeDevice : public NullAudioBackend {
public:
    const char* name() const override { return "fake"; }
};

TEST_F(AudioStartTest, BackendChoiceAndTheOneLineWhenNoDeviceOpens) {
    // Headless never calls the opener, even where a device would open, and logs nothing. Only a
    // device that was tried and failed leaves a line.
    struct Case {
        bool headless;
        bool deviceOpens;
        std::string backend;
        bool openerCalled;
        size_t logLines;
    } cases[] = {
        {true, true, "null", false, 0},
        {true, false, "null", false, 0},
        {false, false, "null", true, 1},
        {false, true, "fake", true, 0},
    };
    for (auto& c : cases) {
        // The capture goes on across the cases, so each one starts from an empty log to count its
        // own lines.
        log.clear();
        bool called = false;
        AudioBackend& b =
            AudioBackend::Start(c.headless, [&](std::string& why) -> std::unique_ptr<AudioBackend> {
                called = true;
                if (!c.deviceOpens) {
                    why = "no device here";
                    return nullptr;
                }
                return std::make_unique<FakeDevice>();
            });
        SCOPED_TRACE(testing::Message() << "headless " << c.headless << ", device " << c.deviceOpens);
        EXPECT_EQ(std::string(b.name()), c.backend);
        EXPECT_EQ(&AudioBackend::Current(), &b);
        EXPECT_EQ(called, c.openerCalled);
        // Has to stop the case on a mismatch, because log[0] is read next.
        ASSERT_EQ(log.size(), c.logLines);
        if (c.logLines) {
            EXPECT_NE(log[0].find("no device here"), std::string::npos) << log[0];
            EXPECT_NE(log[0].find("runs silent"), std::string::npos) << log[0];
        }
    }
}

TEST_F(AudioStartTest, AfterTheFallbackTheGamePlaysOnTheNullBackend) {
    // This opener fails without giving a reason, and the fallback must work all the same.
    AudioBackend::Start(false, [](std::string& why) -> std::unique_ptr<AudioBackend> { return nullptr; });
    Engine engine;
    auto* source = engine.scene().Create("s")->AddComponent<AudioSource>();
    source->PlayOneShot(Tone("shot", 0.2));
    // The cast yields null for any other kind of backend, so it also proves which one is current.
    auto* null = dynamic_cast<NullAudioBackend*>(&AudioBackend::Current());
    ASSERT_NE(null, nullptr);
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].clip, "shot");
}

// SDL's dummy driver (set for every test program) gives a device that plays in real time.
class MixerTest : public ::testing::Test {
protected:
    ScopedAudio keep;  // brings the previous backend back afterwards
    // Declared after keep and so destroyed before it: the device is closed by the time the
    // previous backend comes back.
    std::unique_ptr<MixerAudioBackend> mixer;
    void SetUp() override {
        // Checked before opening, so that a run without the dummy driver stops here and does not
        // open a real device.
        ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
        std::string why;
        mixer = MixerAudioBackend::Open(why);
        ASSERT_TRUE(mixer) << why;
    }
};

TEST_F(MixerTest, EffectsLayerMusicReplacesMusicAndStopEndsAVoice) {
    // Five seconds each, so that no voice runs out by itself before the checks; an ended voice
    // then means it was stopped or replaced.
    auto effect = Tone("fx", 5.0), track = Tone("track", 5.0, 220.f);
    auto a = mixer->Play({effect, 1.f, 1.f, false, false});
    auto b = mixer->Play({effect, 0.5f, 1.f, false, false});
    // The last two flags are both set for music and both clear for effects.
    auto m1 = mixer->Play({track, 1.f, 1.f, true, true});
    ASSERT_TRUE(a && b && m1);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    EXPECT_TRUE(mixer->IsPlaying(m1));

    // Even the same track starts as a new voice and ends the old one, while the effects play on.
    auto m2 = mixer->Play({track, 1.f, 1.f, true, true});
    EXPECT_FALSE(mixer->IsPlaying(m1));
    EXPECT_TRUE(mixer->IsPlaying(m2));
    EXPECT_TRUE(mixer->IsPlaying(a));

    mixer->SetGain(a, 0.2f);
    mixer->Stop(a);
    mixer->Stop(m2);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_FALSE(mixer->IsPlaying(m2));
    EXPECT_TRUE(mixer->IsPlaying(b));
    // Without a clip there is nothing to play, and the id 0 stands for no voice.
    EXPECT_EQ(mixer->Play({nullptr, 1.f, 1.f, false, false}), 0u);
}

TEST_F(MixerTest, ConvertsEachClipOncePerPitchAndCutsTheOldestWhenFull) {
    auto effect = Tone("fx", 5.0);
    mixer->Play({effect, 1.f, 1.f, false, false});
    mixer->Play({effect, 1.f, 2.f, false, false});
    mixer->Play({effect, 1.f, 2.f, false, false});
    // Three plays at two pitches: the second play at pitch 2 uses the copy made for the first.
    EXPECT_EQ(mixer->convertedClips(), 2u);

    std::vector<AudioBackend::VoiceId> voices;
    // Three effects already hold channels. With n channels, the first n - 3 of these plays take
    // the free ones, the next three cut those earlier effects, and the last one cuts voices[0], by
    // then the oldest. voices[1] is next in line and still plays.
    for (int i = 0; i < MixerAudioBackend::kEffectChannels + 1; ++i)
        voices.push_back(mixer->Play({effect, 1.f, 1.f, false, false}));
    EXPECT_TRUE(mixer->IsPlaying(voices.back()));
    EXPECT_TRUE(mixer->IsPlaying(voices[1]));
    EXPECT_FALSE(mixer->IsPlaying(voices[0]));  // these took the channels of the three before
}

// Music keeps only the mixer's converted copy; it plays again from that copy without being made again.
TEST_F(MixerTest, MusicKeepsOnlyItsConvertedCopy) {
    int made = 0;
    auto track = AudioClip::Deferred("track", 4410, 44100, [&] {
        ++made;
        return std::vector<float>(4410, 0.25f);
    });
    auto effect = Tone("fx", 5.0);
    ASSERT_NE(mixer->Play({track, 1.f, 1.f, true, true}), 0u);
    mixer->Play({effect, 1.f, 1.f, false, false});
    EXPECT_FALSE(track->loaded());
    EXPECT_TRUE(effect->loaded()) << "a clip given as samples cannot make them again and keeps them";
    ASSERT_NE(mixer->Play({track, 1.f, 1.f, true, true}), 0u);
    EXPECT_EQ(made, 1);
}

// An effect keeps only its converted copy too: a combo's higher pitches are read from that copy,
// never by making the effect again.
TEST_F(MixerTest, AnEffectKeepsOnlyItsConvertedCopyAndPlaysOtherPitchesFromIt) {
    int made = 0;
    auto effect = AudioClip::Deferred("fx", 4410, 44100, [&] {
        ++made;
        return std::vector<float>(4410, 0.5f);
    });
    ASSERT_NE(mixer->Play({effect, 1.f, 1.f, false, false}), 0u);
    EXPECT_FALSE(effect->loaded());
    // Only 1.25 and 2 are new here. With the copy from the first play at pitch 1 that makes three
    // conversions; the repeats of 1 and 2 add none.
    for (const float pitch : {1.25f, 2.f, 1.f, 2.f})
        ASSERT_NE(mixer->Play({effect, 1.f, pitch, false, false}), 0u);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(effect->loaded());
    EXPECT_EQ(mixer->convertedClips(), 3u);
}

TEST_F(MixerTest, OnlyOneDeviceAtATimeAndTheDefaultStartOpensIt) {
    std::string why;
    // The fixture's SetUp already holds the device, so a second Open must fail and say why. The
    // reset below frees it for Start.
    EXPECT_FALSE(MixerAudioBackend::Open(why));
    EXPECT_FALSE(why.empty());
    mixer.reset();
    EXPECT_STREQ(AudioBackend::Start(false).name(), "mixer");
    // The mixer opened by Start belongs to AudioBackend and not to the fixture's pointer, so it is
    // ended here.
    AudioBackend::Shutdown();
}

TEST(WavFileTest, WritesA16BitMonoPcmFile) {
    TempDir dir;
    auto clip = AudioClip::FromSamples("w", {0.f, 0.5f, -1.f, 2.f}, 22050);
    ASSERT_TRUE(WavFile::Write(dir.File("w.wav"), *clip));
    std::string b = ReadBytes(dir.File("w.wav"));
    // A 44-byte header and four samples of two bytes each.
    ASSERT_EQ(b.size(), 44u + 8u);
    // WAV numbers are little-endian. Each char goes through uint8_t first, since a negative char
    // would spread its sign into the upper bits. The rate 22050 is 0x5622, stored as 22 56 00 00.
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(22), 1);  // channels
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(int16_t(u16(44)), 0);
    // The scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767,
    // not -32768.
    EXPECT_EQ(int16_t(u16(46)), 16384);
    EXPECT_EQ(int16_t(u16(48)), -32767);
    EXPECT_EQ(int16_t(u16(50)), 32767);  // clamped
    // The writer does not create missing folders; it reports the failure by returning false.
    EXPECT_FALSE(WavFile::Write(dir.File("no/such/dir.wav"), *clip));
}

}  // namespace
}  // namespace lumo::test
