/*
 * Keeps track of voices without producing sound: they live and end by the game clock. Play works
 * out each voice's end time up front and appends a record of the request, and IsPlaying and Gain
 * later compare that end with the current time.
 */
#include "platform/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "platform/Time.h"

namespace lumo {

AudioBackend::VoiceId NullAudioBackend::Play(const AudioPlayRequest& request) {
    if (!request.clip) return 0;
    double now = Time::timeAsDouble();
    // Forget voices that have ended, so a long run does not grow the table.
    bool music = request.music;
    // Starting music also drops the previous music voice, so at most one is in the table at a
    // time.
    std::erase_if(
        voices_, [now, music](const auto& kv) { return kv.second.end <= now || (music && kv.second.music); });
    VoiceId id = NextVoiceId();
    float pitch = request.pitch > 0 ? request.pitch : 1.f;
    // A 3 s clip at pitch 1.5 ends after 2 s; a loop ends at infinity, so it is not dropped for
    // age.
    double end =
        request.loop ? std::numeric_limits<double>::infinity() : now + request.clip->length() / pitch;
    voices_[id] = Voice{end, request.gain, request.music};
    plays_.push_back({request.clip->name(), request.gain, pitch, now, request.loop, request.music, id});
    return id;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.gain = gain;
}

void NullAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Time::timeAsDouble() < it->second.end;
}

float NullAudioBackend::Gain(VoiceId voice) const {
    if (!IsPlaying(voice)) return -1.f;
    return voices_.at(voice).gain;
}

std::vector<AudioPlayRecord> NullAudioBackend::PlaysOf(const std::string& clip) const {
    std::vector<AudioPlayRecord> out;
    for (auto& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

}  // namespace lumo
