/*
 * Switches background tracks by fading out the playing one, swapping the clip and starting the new
 * one at full volume. Play filters out needless requests, PlayNewMusic replaces any running
 * change, and the coroutine PlayNewMusicCo does the fade and the swap. The change handle, its
 * target and currentType together tell what is playing and what is coming.
 */
#include "services/Music.h"

#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "services/ClipLibrary.h"

namespace lumo {

Ref<Music> Music::instance;

namespace {
constexpr const char* kEnabledKey = "music_enabled";
constexpr const char* kTypeNames[Music::kTypeCount] = {"None", "Home", "Main1", "Main2", "Main3"};
}  // namespace

const char* Music::Name(Type type) {
    int i = int(type);
    return i >= 0 && i < kTypeCount ? kTypeNames[i] : "";
}

void Music::Awake() {
    instance = this;
    if (!audioSource) {
        audioSource = gameObject()->AddComponent<AudioSource>();
        audioSource->SetLoop(true);
        audioSource->SetMusic(true);
    }
    if (musicClips.empty())
        for (int i = 0; i < kTypeCount; ++i) musicClips.push_back(ClipLibrary::Track(Type(i)));
}

void Music::OnDestroy() {
    // If a newer object has already taken over the instance, destroying the older one must not
    // clear it.
    if (instance.Is(this)) instance.Reset();
}

bool Music::IsEnabled() {
    return CPlayerPrefs::GetBool(kEnabledKey, true);
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    Music* m = instance;
    if (!m || !m->audioSource) return;
    if (IsEnabled())
        Play(m->currentType);
    else
        m->audioSource->Stop();
}

// The handle is not reset when a change finishes, so being nonzero is not enough; the coroutine
// must also be running.
bool Music::IsChanging() {
    Music* m = instance;
    return m && m->change_ && m->IsCoroutineRunning(m->change_);
}

void Music::Play(Type type) {
    Music* m = instance;
    if (!m || type == Type::None) return;
    bool audible = m->audioSource && m->audioSource->isPlaying();
    if (IsChanging()) {
        // The last request wins: a change already heading there goes on; asking for the track
        // still playing calls the change off.
        if (type == m->changeTarget_) return;
        if (type == m->currentType && audible) {
            m->StopCoroutine(m->change_);
            m->change_ = 0;
            // The cancelled fade left the volume partly lowered, so it is put back to full.
            m->audioSource->SetVolume(1.f);
            return;
        }
    } else if (type == m->currentType && audible) {
        return;
    }
    PlayNewMusic(type);
}

void Music::Play() {
    if (Music* m = instance) Play(m->currentType);
}

void Music::Stop() {
    Music* m = instance;
    if (m && m->audioSource) m->audioSource->Stop();
}

// Unlike Play, this does not compare with the current track, so asking for the same one fades it
// out and restarts it.
void Music::PlayNewMusic(Type type) {
    Music* m = instance;
    if (!m) return;
    // One change at a time; two fading together would end on the older request.
    if (m->change_) m->StopCoroutine(m->change_);
    m->changeTarget_ = type;
    int i = int(type);
    // Hands the clip to the backend before the fade starts, ahead of the moment the coroutine
    // plays it.
    if (i >= 0 && size_t(i) < m->musicClips.size() && IsEnabled())
        AudioBackend::Current().Prepare(m->musicClips[size_t(i)]);
    m->change_ = m->StartCoroutine(m->PlayNewMusicCo(type));
}

Co Music::PlayNewMusicCo(Type type) {
    // From full volume the steps are 0.8, 0.6, 0.4, 0.2 and 0, each followed by a 0.1 second wait,
    // so a fade takes about half a second.
    while (audioSource && audioSource->volume() >= 0.1f) {
        audioSource->SetVolume(audioSource->volume() - 0.2f);
        co_await Wait(0.1f);
    }
    // The source may have gone away during the waits, so it is tested again.
    if (!audioSource) co_return;
    audioSource->Stop();
    // The setting is read after the fade, so switching music off meanwhile keeps the new track
    // from starting. Until this point currentType still names the old track, which Play relies on
    // to call a change off.
    if (IsEnabled()) {
        currentType = type;
        int i = int(type);
        audioSource->clip = i >= 0 && size_t(i) < musicClips.size() ? musicClips[size_t(i)] : nullptr;
        audioSource->Play();
    }
    audioSource->SetVolume(1.f);
}

}  // namespace lumo
