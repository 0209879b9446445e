/*
 * Tests sound effects and button clicks, which all play as one-shots on a single audio source.
 * SetUp() creates nothing here: a test calls MakeSound() when it wants the component, so it can
 * store the switch first or try the static calls with no instance. The backend records the clip,
 * volume and pitch of each play for the checks. A volume given to one effect stays on the source
 * for later clicks, while a combo's pitch applies to its own play only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "progress/CPlayerPrefs.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "support/EngineFixture.h"
#include "support/ScopedAudio.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

class SoundTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    ScopedAudio audio;
    NullAudioBackend& backend() { return audio.backend(); }
    // The scene owns the component; the pointer returned is only for looking at it.
    Sound* MakeSound() { return scene().Create("services")->AddComponent<Sound>(); }
};

// The effect table in its fixed order.
const char* const kOthers[] = {
    "Shoot", "Hit",       "Explosion",   "Match",     "FireBall", "MoveBack",  "Pause",
    "Win",   "Fail",      "ChangeColor", "Warming",   "Text1",    "Text2",     "Text3",
    "Text4", "Boss1",     "Boss2",       "Boss2_hit", "Boss3",    "StarLevel", "BallHidden",
    "Bang",  "Boss2_win", "Boss2_Move",  "Boss2_Het", "ItemShow", "ItemTake"};

TEST_F(SoundTest, EveryEffectIndexPlaysItsOwnClipOnceAtTheGivenVolume) {
    Sound* s = MakeSound();
    // The counts must agree before the loop pairs clips and names by index; a changed order of
    // effects then fails at the first wrong name.
    ASSERT_EQ(s->otherClips.size(), std::size(kOthers));
    for (int i = 0; i < Sound::kOthersCount; ++i) {
        Sound::Play(Sound::Others(i), 0.5f);
        // Each call must add exactly one record, and stopping here on failure keeps back() from
        // reading an empty list.
        ASSERT_EQ(backend().plays().size(), size_t(i + 1));
        const AudioPlayRecord& p = backend().plays().back();
        EXPECT_EQ(p.clip, kOthers[i]) << i;
        EXPECT_FLOAT_EQ(p.volume, 0.5f);
        EXPECT_FALSE(p.loop);
    }
    // Effects are one-shots on the one source: they all overlap.
    for (auto& p : backend().plays()) EXPECT_GT(backend().Gain(p.voice), 0.f) << p.clip;
    EXPECT_EQ(s->audioSource->volume(), 0.5f);
}

TEST_F(SoundTest, ButtonClickPlaysAtTheVolumeTheLastEffectLeft) {
    MakeSound();
    // Before any effect has set a volume the click plays at 1; after the Match effect it plays at
    // 0.3.
    Sound::PlayButton();
    Sound::Play(Sound::Others::Match, 0.3f);
    Sound::PlayButton(Sound::Button::Default);
    ASSERT_EQ(backend().plays().size(), 3u);
    EXPECT_EQ(backend().plays()[0].clip, "ButtonDefault");
    EXPECT_FLOAT_EQ(backend().plays()[0].volume, 1.f);
    EXPECT_FLOAT_EQ(backend().plays()[1].volume, 0.3f);
    EXPECT_EQ(backend().plays()[2].clip, "ButtonDefault");
    EXPECT_FLOAT_EQ(backend().plays()[2].volume, 0.3f);
}

TEST_F(SoundTest, TheStoredSwitchMutesAtStartAndSetEnabledStoresAndApplies) {
    // Stored before MakeSound(), because the component is expected to be muted as soon as it
    // exists.
    CPlayerPrefs::SetBool("sound_enabled", false);
    Sound* s = MakeSound();
    EXPECT_TRUE(s->audioSource->mute());
    Sound::Play(Sound::Others::Shoot, 0.5f);
    Sound::PlayButton();
    // Muted plays are still recorded, only with volume 0.
    ASSERT_EQ(backend().plays().size(), 2u);
    for (auto& p : backend().plays()) EXPECT_EQ(p.volume, 0.f) << p.clip;  // nothing heard ...
    EXPECT_EQ(s->audioSource->volume(), 0.5f);                             // ... but the volume is set

    Sound::SetEnabled(true);
    EXPECT_TRUE(CPlayerPrefs::GetBool("sound_enabled", false));
    EXPECT_FALSE(s->audioSource->mute());
    EXPECT_FALSE(Sound::IsMuted());
    Sound::Play(Sound::Others::Shoot, 0.5f);
    EXPECT_FLOAT_EQ(backend().plays().back().volume, 0.5f);

    Sound::SetEnabled(false);
    // Switching off must store a value, not just remove the key, because a missing key reads as
    // enabled.
    EXPECT_TRUE(CPlayerPrefs::HasKey("sound_enabled"));
    EXPECT_FALSE(CPlayerPrefs::GetBool("sound_enabled", true));
    EXPECT_TRUE(s->audioSource->mute());
    EXPECT_EQ(backend().Gain(backend().plays().back().voice), 0.f);  // a playing effect falls silent too
}

TEST_F(SoundTest, OnlyAStoredOneOrNothingCountsAsEnabled) {
    struct Case {
        bool stored;
        int value;
        bool enabled;
    } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}, {true, -1, false}};
    for (auto& c : cases) {
        for (const char* key : {"sound_enabled", "music_enabled"}) {
            // Deleting first leaves the key absent in the case that stores nothing; its `value` is
            // then unused.
            CPlayerPrefs::DeleteKey(key);
            if (c.stored) CPlayerPrefs::SetInt(key, c.value);
        }
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " value " << c.value);
        // Neither component exists in this test, so these static calls answer from the stored
        // values alone. A stored 2 or -1 counts as off, although neither is zero.
        EXPECT_EQ(Sound::IsEnabled(), c.enabled);
        EXPECT_EQ(Sound::IsMuted(), !c.enabled);
        EXPECT_EQ(Music::IsEnabled(), c.enabled);
        EXPECT_EQ(Music::IsMuted(), !c.enabled);
    }
}

TEST_F(SoundTest, WithoutAnInstanceCallsDoNothing) {
    Sound::Play(Sound::Others::Win, 0.5f);
    Sound::PlayButton();
    Sound::PlayCombo(Sound::Others::Explosion, 0.5f, 3);
    Sound::UpdateSetting();
    // The setting is stored even without an instance, as the check below shows; only the playing
    // part has no effect.
    Sound::SetEnabled(false);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_FALSE(CPlayerPrefs::GetBool("sound_enabled", true));

    Sound* s = MakeSound();
    scene().Destroy(s->gameObject());
    // Sound::instance must be empty once the destroyed object is gone, so that later calls do not
    // reach it.
    Frames(1);
    EXPECT_FALSE(Sound::instance);
    Sound::Play(Sound::Others::Win, 0.5f);
    EXPECT_TRUE(backend().plays().empty());
}

TEST_F(SoundTest, ComboPitchClimbsAScaleAndLeavesTheSourcePitchAlone) {
    Sound* s = MakeSound();
    // The pitches follow a major scale: 2, 4, 5, 7, 9, 11 and 12 semitones up, each a factor of
    // 2^(n/12). Combo 2 gives 2^(2/12) = 1.122462 and combo 8 a full octave, 2. Combos 0 and 1
    // keep the normal pitch, and 9 stays at 2.
    const float expected[] = {1.f,       1.f,       1.122462f, 1.259921f, 1.334840f,
                              1.498307f, 1.681793f, 1.887749f, 2.f,       2.f};
    for (int combo = 0; combo < 10; ++combo) {
        Sound::PlayCombo(Sound::Others::Explosion, 0.5f, combo);
        EXPECT_NEAR(backend().plays().back().pitch, expected[combo], 1e-4f) << combo;
        EXPECT_EQ(backend().plays().back().clip, "Explosion");
        EXPECT_FLOAT_EQ(s->audioSource->pitch(), 1.f);
    }
    // A plain play after the combos must be back at normal pitch.
    Sound::Play(Sound::Others::Explosion, 0.5f);
    EXPECT_FLOAT_EQ(backend().plays().back().pitch, 1.f);
}

}  // namespace
}  // namespace lumo::test
