/*
 * Tests how background music changes from one track to another, counted in frames. The fixture
 * puts a Music component in the scene, and the audio backend records each play instead of the test
 * listening for it. Requests go through Music's static calls, but a fade only moves on while
 * Frames() steps the engine. Most tests therefore get a track running with StartWith(), clear the
 * recorded plays, make a request and compare what was recorded after an exact number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "progress/CPlayerPrefs.h"
#include "services/Music.h"
#include "support/EngineFixture.h"
#include "support/ScopedAudio.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

// A change takes five such steps, so 30 frames or 0.5 s.
constexpr int kFadeStepFrames = 6;  // 0.1 s at 60 frames a second

class MusicTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    ScopedAudio audio;
    // The scene owns the component, so this pointer must not be used once its object is destroyed.
    Music* music = nullptr;
    NullAudioBackend& backend() { return audio.backend(); }
    AudioSource& source() { return *music->audioSource; }

    // No frame is stepped here, which lets a test store a setting before the first one.
    void SetUp() override { music = scene().Create("services")->AddComponent<Music>(); }

    // Plays `type` from silence and lets the change finish.
    void StartWith(Music::Type type) {
        Music::Play(type);
        // The change takes its 30 frames even from silence; one more is added. A failed ASSERT
        // below leaves only this helper, and the calling test goes on.
        Frames(5 * kFadeStepFrames + 1);
        ASSERT_EQ(music->currentType, type);
        ASSERT_TRUE(source().isPlaying());
    }
    std::vector<std::string> Tracks() {
        std::vector<std::string> out;
        for (auto& p : backend().plays()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(MusicTest, TrackChangeFadesInFiveStepsThenStartsTheNewTrackAtFullVolume) {
    StartWith(Music::Type::Home);
    backend().ClearPlays();
    double t0 = Time::timeAsDouble();

    Music::Play(Music::Type::Main1);
    // The first step happens inside Play(), before any frame: 1 becomes 0.8.
    EXPECT_NEAR(source().volume(), 0.8f, 1e-5f);
    EXPECT_TRUE(Music::IsChanging());
    const float after[] = {0.6f, 0.4f, 0.2f, 0.f};
    for (float v : after) {
        Frames(kFadeStepFrames);
        EXPECT_NEAR(source().volume(), v, 1e-5f);
        EXPECT_TRUE(source().isPlaying());  // the old track fades, it is not cut
        EXPECT_TRUE(backend().plays().empty());
        EXPECT_EQ(music->currentType, Music::Type::Home);
    }
    // The volume reached 0 after 24 frames. Five more make 29 and still start nothing; the 30th
    // starts the new track, which matches the 0.5 s checked below.
    Frames(kFadeStepFrames - 1);
    EXPECT_TRUE(backend().plays().empty());
    Frames(1);
    ASSERT_EQ(backend().plays().size(), 1u);
    const AudioPlayRecord& p = backend().plays()[0];
    EXPECT_EQ(p.clip, "MusicMain1");
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(p.music);
    EXPECT_NEAR(p.time - t0, 0.5, 1e-6);
    EXPECT_EQ(music->currentType, Music::Type::Main1);
    EXPECT_FLOAT_EQ(source().volume(), 1.f);
    EXPECT_FLOAT_EQ(backend().Gain(p.voice), 1.f);
    EXPECT_FALSE(Music::IsChanging());
}

TEST_F(MusicTest, TheCurrentTrackIsNotRestartedWhileAudibleButIsWhenStopped) {
    StartWith(Music::Type::Home);
    backend().ClearPlays();
    Music::Play(Music::Type::Home);
    Music::Play();
    // Longer than a whole change, so a restart begun by mistake would have shown up by now.
    Frames(40);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_FLOAT_EQ(source().volume(), 1.f);

    Music::Stop();
    EXPECT_FALSE(source().isPlaying());
    Music::Play(Music::Type::Home);
    Frames(5 * kFadeStepFrames);
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "MusicHome");

    // Asking for None neither stops the music nor counts as a change.
    Music::Play(Music::Type::None);
    Frames(40);
    EXPECT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(music->currentType, Music::Type::Home);
}

TEST_F(MusicTest, SwitchingOffStopsAtOnceAndOnRestartsTheLastTrackAfterTheFadeSteps) {
    StartWith(Music::Type::Main3);
    backend().ClearPlays();

    Music::SetEnabled(false, true);
    EXPECT_FALSE(source().isPlaying());
    // The default passed is the opposite of the expected value, so the check holds only if the
    // setting was really stored.
    EXPECT_FALSE(CPlayerPrefs::GetBool("music_enabled", true));

    // Disabled: a change still fades and stops, but starts nothing and keeps the current type.
    Music::Play(Music::Type::Main1);
    Frames(5 * kFadeStepFrames + 1);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_EQ(music->currentType, Music::Type::Main3);
    EXPECT_FLOAT_EQ(source().volume(), 1.f);

    Music::SetEnabled(true, true);
    EXPECT_TRUE(CPlayerPrefs::GetBool("music_enabled", false));
    // After 29 frames nothing has started; the 30th brings back Main3, not the Main1 asked for
    // while disabled.
    Frames(5 * kFadeStepFrames - 1);
    EXPECT_TRUE(backend().plays().empty());
    Frames(1);
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "MusicMain3");

    // Without the update flag only the setting changes.
    Music::SetEnabled(false, false);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_TRUE(Music::IsMuted());
}

TEST_F(MusicTest, StoredSwitchOffMeansNothingPlaysFromTheStart) {
    CPlayerPrefs::SetBool("music_enabled", false);
    Music::Play(Music::Type::Home);
    Frames(60);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_EQ(music->currentType, Music::Type::None);
}

TEST_F(MusicTest, TheLastRequestWinsWhenChangesOverlap) {
    StartWith(Music::Type::Home);
    backend().ClearPlays();
    Music::Play(Music::Type::Main1);
    Frames(2 * kFadeStepFrames);
    Music::Play(Music::Type::Main3);
    Music::Play(Music::Type::Main3);  // already heading there: the fade goes on
    // Twelve frames had passed before the new request, and these 19 make 31. A fade started afresh
    // would need 30 from the request and would not be done yet.
    Frames(3 * kFadeStepFrames + 1);
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"MusicMain3"}));
    Frames(60);
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"MusicMain3"}));
    EXPECT_EQ(music->currentType, Music::Type::Main3);

    // Asking for the playing track during a change calls the change off.
    backend().ClearPlays();
    Music::Play(Music::Type::Home);
    Frames(kFadeStepFrames);
    // Main3 is still the current track, since Home has not started, so its volume returns to full
    // at once.
    Music::Play(Music::Type::Main3);
    EXPECT_FALSE(Music::IsChanging());
    EXPECT_FLOAT_EQ(source().volume(), 1.f);
    Frames(60);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_EQ(music->currentType, Music::Type::Main3);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicTest, EveryTrackTypeHasItsLoopingClip) {
    ASSERT_EQ(music->musicClips.size(), size_t(Music::kTypeCount));
    // Clips are indexed by track type, and slot 0 stays empty.
    EXPECT_EQ(music->musicClips[0], nullptr);
    const char* names[] = {"", "MusicHome", "MusicMain1", "MusicMain2", "MusicMain3"};
    for (int i = 1; i < Music::kTypeCount; ++i) {
        ASSERT_TRUE(music->musicClips[i]) << i;
        EXPECT_EQ(music->musicClips[i]->name(), names[i]);
    }
    EXPECT_TRUE(source().loop());
    EXPECT_TRUE(source().music());
}

TEST_F(MusicTest, WithoutAnInstanceCallsDoNothing) {
    scene().Destroy(music->gameObject());
    // The frame lets the destruction take effect before the instance is checked.
    Frames(1);
    EXPECT_FALSE(Music::instance);
    Music::Play(Music::Type::Home);
    Music::UpdateSetting();
    Music::Stop();
    Frames(60);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_FALSE(Music::IsChanging());
}

}  // namespace
}  // namespace lumo::test
