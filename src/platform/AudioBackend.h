#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioClip.h"

namespace lumo {

// What an AudioSource asks a backend to start.
struct AudioPlayRequest {
    AudioClipPtr clip;
    float gain = 1;   // 0..1, already includes the source's volume and mute
    float pitch = 1;  // playback speed; applied when the voice starts
    bool loop = false;
    bool music = false;  // the backend's one music channel instead of an effect channel
};

// Where sound goes: the mixer on a real device, or the null backend that only records. Voices are
// numbered for the life of the process, so an id from an earlier backend simply reads as stopped.
class AudioBackend {
public:
    using VoiceId = uint64_t;
    // Opens a device backend, or returns nullptr and says why.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& why)>;

    virtual ~AudioBackend();
    virtual const char* name() const = 0;
    // 0 when nothing was started (no clip, or the device refused).
    virtual VoiceId Play(const AudioPlayRequest& request) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // A hint that `clip` will be played soon; a device backend starts making its samples in the
    // background. The null backend never needs samples and ignores it.
    virtual void Prepare(const AudioClipPtr& clip) {}

    // The backend in use; a null backend until another is installed.
    static AudioBackend& Current();
    // Makes `backend` current and returns the previous one (nullptr: back to a fresh null backend).
    static std::unique_ptr<AudioBackend> Install(std::unique_ptr<AudioBackend> backend);
    // Chooses this run's backend once at start: headless always gets the null backend; otherwise
    // `open` (by default the SDL mixer) and, when no device opens, the null backend and one log line.
    static AudioBackend& Start(bool headless, DeviceOpener open = {});
    // Closes the device before the platform shuts down (call before SDL_Quit).
    static void Shutdown();

protected:
    static VoiceId NextVoiceId();
};

}  // namespace lumo
