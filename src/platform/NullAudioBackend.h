#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"

namespace lumo {

// One voice started on the null backend, as tests and the headless run see it.
struct AudioPlayRecord {
    std::string clip;
    float volume = 0;  // gain at the start (0 when the source was muted)
    float pitch = 1;
    double time = 0;  // game time of the start
    bool loop = false;
    bool music = false;
    AudioBackend::VoiceId voice = 0;
};

// Makes no sound. It records every voice started and lets voices run on game time: a voice plays
// for its clip's length divided by its pitch (a loop until stopped), so isPlaying behaves as on a
// device but reproducibly. As on the mixer, a new music voice ends the previous one.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Play(const AudioPlayRequest& request) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // The voice's gain now, or -1 when it is not playing.
    float Gain(VoiceId voice) const;
    // Records of voices with this clip name.
    std::vector<AudioPlayRecord> PlaysOf(const std::string& clip) const;

private:
    struct Voice {
        double end;  // game time; infinity for a loop
        float gain;
        bool music;
    };
    std::vector<AudioPlayRecord> plays_;
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace lumo
