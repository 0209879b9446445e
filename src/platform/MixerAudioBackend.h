#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

namespace lumo {

// Sound on a real device through SDL_mixer: effects on several channels over each other (the
// oldest is cut when all are busy) and one music channel whose gain glides instead of jumping, so
// stepped fades do not click. SDL_mixer has no pitch control, so a clip is resampled once per pitch
// it is played at, and the converted copy is kept.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kEffectChannels = 15;

    // nullptr (with the reason in `why`) when no device opens or a mixer is already open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& why);
    ~MixerAudioBackend() override;

    const char* name() const override { return "mixer"; }
    VoiceId Play(const AudioPlayRequest& request) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Prepare(const AudioClipPtr& clip) override;

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    size_t convertedClips() const { return chunks_.size(); }

    // The music channel's gain glide, run on the audio thread.
    struct Glide {
        std::atomic<float> target{0.f};
        float current = 0.f;
        float stepPerFrame = 0.f;
        int channels = 2;
    };

private:
    MixerAudioBackend(int frequency, int channels);
    struct Converted;
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    // `mono` as the device's samples, kept under `key` (clip id, pitch in thousandths).
    const Converted* Convert(std::pair<uint64_t, int> key, const std::vector<float>& mono);
    int ChannelOf(VoiceId voice) const;
    int FreeEffectChannel();

    int frequency_;
    int channels_;
    std::map<std::pair<uint64_t, int>, std::unique_ptr<Converted>> chunks_;
    std::vector<VoiceId> channelVoice_;   // index: channel (0 is music)
    std::vector<uint64_t> channelStart_;  // start order, to cut the oldest effect
    uint64_t starts_ = 0;
    Glide glide_;
};

}  // namespace lumo
