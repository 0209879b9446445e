#pragma once
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace lumo {

// Plays clips on the current audio backend. Play() runs `clip` (looping when `loop` is set) and
// replaces what Play started before; PlayOneShot adds voices over it. Volume and mute act at once
// on every voice of the source, pitch on voices started afterwards. A muted source keeps playing
// silently, so unmuting brings back what is still running.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClipPtr clip;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0.1, 4]
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Route Play() through the backend's one music channel.
    bool music() const { return music_; }
    void SetMusic(bool music) { music_ = music; }

    void Play();
    // `clip` once at volume × volumeScale, over whatever this source plays.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);
    // Stops every voice of this source.
    void Stop();
    // True while any voice of this source is playing.
    bool isPlaying() const;

    void OnDestroy() override;

private:
    struct Voice {
        AudioBackend::VoiceId id;
        float scale;
    };
    float Gain(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void ApplyGain();
    void Prune();

    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;
    bool music_ = false;
    Voice main_{0, 1.f};
    std::vector<Voice> shots_;
};

}  // namespace lumo
