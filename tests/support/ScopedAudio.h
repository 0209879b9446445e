#pragma once
#include <memory>

#include "platform/AudioBackend.h"
#include "platform/NullAudioBackend.h"

namespace lumo::test {

// For the life of a test: a fresh null audio backend (recording what is played); the previous
// backend comes back afterwards.
class ScopedAudio {
public:
    ScopedAudio() {
        auto b = std::make_unique<NullAudioBackend>();
        backend_ = b.get();
        previous_ = AudioBackend::Install(std::move(b));
    }
    ~ScopedAudio() { AudioBackend::Install(std::move(previous_)); }
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;

    NullAudioBackend& backend() { return *backend_; }

private:
    NullAudioBackend* backend_;
    std::unique_ptr<AudioBackend> previous_;
};

}  // namespace lumo::test
