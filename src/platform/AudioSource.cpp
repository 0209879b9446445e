/*
 * Turns the volume, mute and pitch settings into backend voices: one main voice that Play
 * replaces, and a list of one-shots laid over it. Each voice keeps its own scale, so ApplyGain can
 * work out its gain again from the current volume and mute. An id of 0 means no voice; one-shots
 * that have ended are dropped when a new one starts or the gain changes.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace lumo {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    // Checked before the clamp because std::clamp lets NaN through; infinity also gives silence,
    // not full volume.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.f) : 1.f;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::Play() {
    AudioBackend& backend = AudioBackend::Current();
    if (main_.id) backend.Stop(main_.id);
    main_ = {0, 1.f};
    if (!clip) return;
    main_.id = backend.Play({clip, Gain(1.f), pitch_, loop_, music_});
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 0.f;
    Prune();
    // With volume 0.5 and scale 3 the gain 1.5 is capped at 1. The uncapped 3 is stored, so
    // lowering the volume to 0.2 later gives 0.6.
    AudioBackend::VoiceId id =
        AudioBackend::Current().Play({oneShot, std::min(Gain(scale), 1.f), pitch_, false, false});
    if (id) shots_.push_back({id, scale});
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (main_.id) backend.Stop(main_.id);
    for (auto& v : shots_) backend.Stop(v.id);
    main_ = {0, 1.f};
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = AudioBackend::Current();
    if (main_.id && backend.IsPlaying(main_.id)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

void AudioSource::ApplyGain() {
    AudioBackend& backend = AudioBackend::Current();
    if (main_.id) backend.SetGain(main_.id, Gain(main_.scale));
    Prune();
    for (auto& v : shots_) backend.SetGain(v.id, std::min(Gain(v.scale), 1.f));
}

void AudioSource::Prune() {
    AudioBackend& backend = AudioBackend::Current();
    std::erase_if(shots_, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
}

}  // namespace lumo
