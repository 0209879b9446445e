/*
 * Plays effects as one-shots on a single shared source. Awake publishes the component as
 * `instance`, creates missing sources, fills empty clip tables and has the backend prepare the
 * clips; before it has run, the static play calls return without a sound. Play and PlayCombo both
 * end in PlayOther and differ only in the pitch they pass. The stored setting reaches the source
 * as a mute, so play calls do not check it themselves.
 */
#include "services/Sound.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "services/ClipLibrary.h"

namespace lumo {

Ref<Sound> Sound::instance;

namespace {

constexpr const char* kEnabledKey = "sound_enabled";

// Indexed by the value of Others, so the order must follow the enum. A list that is too short
// still compiles and leaves null names at its end.
constexpr const char* kOthersNames[Sound::kOthersCount] = {
    "Shoot", "Hit",       "Explosion",   "Match",     "FireBall", "MoveBack",  "Pause",
    "Win",   "Fail",      "ChangeColor", "Warming",   "Text1",    "Text2",     "Text3",
    "Text4", "Boss1",     "Boss2",       "Boss2_hit", "Boss3",    "StarLevel", "BallHidden",
    "Bang",  "Boss2_win", "Boss2_Move",  "Boss2_Het", "ItemShow", "ItemTake"};

template <class Table, class Index>
AudioClipPtr At(const Table& clips, Index type) {
    // A value outside the table gives a null clip. The signed test rejects negatives, the other
    // one a table shorter than the enum.
    auto i = size_t(type);
    return int(type) >= 0 && i < clips.size() ? clips[i] : nullptr;
}

}  // namespace

const char* Sound::Name(Others type) {
    int i = int(type);
    return i >= 0 && i < kOthersCount ? kOthersNames[i] : "";
}

const char* Sound::Name(Button type) {
    return type == Button::Default ? "Default" : "";
}

void Sound::Awake() {
    instance = this;
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    if (!loopAudioSource) {
        loopAudioSource = gameObject()->AddComponent<AudioSource>();
        loopAudioSource->SetLoop(true);
    }
    // Clips are pushed in enum order because At uses the enum value as the index.
    if (buttonClips.empty())
        for (int i = 0; i < kButtonCount; ++i) buttonClips.push_back(ClipLibrary::Button(Button(i)));
    if (otherClips.empty())
        for (int i = 0; i < kOthersCount; ++i) otherClips.push_back(ClipLibrary::Effect(Others(i)));
    // Made in the background while the scene loads, not on a sound's first play in the middle of
    // a frame (a backend that plays nothing makes none).
    for (const AudioClipPtr& clip : buttonClips) AudioBackend::Current().Prepare(clip);
    for (const AudioClipPtr& clip : otherClips) AudioBackend::Current().Prepare(clip);
    UpdateSetting();
}

void Sound::OnDestroy() {
    // If a later Sound has already taken over `instance`, destroying the older one must not clear
    // it.
    if (instance.Is(this)) instance.Reset();
}

bool Sound::IsEnabled() {
    return CPlayerPrefs::GetBool(kEnabledKey, true);
}

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting() {
    Sound* s = instance;
    if (s && s->audioSource) s->audioSource->SetMute(!IsEnabled());
}

void Sound::PlayButton(Button type) {
    Sound* s = instance;
    if (!s || !s->audioSource) return;
    s->audioSource->PlayOneShot(At(s->buttonClips, type), 1.f);
}

void Sound::Play(Others type, float volume) {
    if (Sound* s = instance) s->PlayOther(type, volume, 1.f);
}

float Sound::ComboPitch(int combo) {
    // Up a major scale, one step per combo, an octave at most.
    static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11, 12};
    // Combo 1 or less gives step 0 and pitch 1. Combo 3 gives step 2, 4 semitones, 2^(4/12) ≈
    // 1.26. From combo 8 on the pitch stays at 2.
    int step = std::clamp(combo - 1, 0, 7);
    return std::exp2(float(kSemitones[step]) / 12.f);
}

void Sound::PlayCombo(Others type, float volume, int combo) {
    if (Sound* s = instance) s->PlayOther(type, volume, ComboPitch(combo));
}

void Sound::PlayOther(Others type, float volume, float pitch) {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    // Pitch is taken when a voice starts, so setting it around one shot leaves the others alone.
    float previous = audioSource->pitch();
    audioSource->SetPitch(pitch);
    audioSource->PlayOneShot(At(otherClips, type), 1.f);
    audioSource->SetPitch(previous);
}

}  // namespace lumo
