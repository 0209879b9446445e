/*
 * Owns the one backend of the process. Current fills an empty slot with a null backend, so callers
 * get a valid reference even after Shutdown. Start empties the slot, tries the device opener and
 * falls back to the null backend if that returns nothing.
 */
#include "platform/AudioBackend.h"

#include <atomic>

#include "platform/Log.h"
#include "platform/MixerAudioBackend.h"
#include "platform/NullAudioBackend.h"

namespace lumo {

namespace {
std::unique_ptr<AudioBackend> g_backend;
// Starts at 1 because a voice id of 0 means nothing was started.
std::atomic<uint64_t> g_nextVoice{1};
}  // namespace

AudioBackend::~AudioBackend() = default;

AudioBackend::VoiceId AudioBackend::NextVoiceId() {
    return g_nextVoice++;
}

AudioBackend& AudioBackend::Current() {
    if (!g_backend) g_backend = std::make_unique<NullAudioBackend>();
    return *g_backend;
}

std::unique_ptr<AudioBackend> AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    // The old backend is handed to the caller. Start and Shutdown ignore the result, which
    // destroys it on the spot.
    auto previous = std::move(g_backend);
    g_backend = std::move(backend);
    return previous;
}

AudioBackend& AudioBackend::Start(bool headless, DeviceOpener open) {
    // The old device must be closed before a new one can open.
    Install(nullptr);
    if (headless) {
        Install(std::make_unique<NullAudioBackend>());
        return Current();
    }
    if (!open) open = [](std::string& why) { return MixerAudioBackend::Open(why); };
    std::string why;
    std::unique_ptr<AudioBackend> device = open(why);
    if (!device) {
        Log::Warn("No audio device could be opened (" + (why.empty() ? std::string("unknown reason") : why) +
                  "); the game runs silent.");
        device = std::make_unique<NullAudioBackend>();
    }
    Install(std::move(device));
    return Current();
}

void AudioBackend::Shutdown() {
    Install(nullptr);
}

}  // namespace lumo
