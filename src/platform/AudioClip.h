#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

// Mono PCM samples in memory (floats in [-1, 1]), made by code. A clip may be deferred: its length
// is known at once but its samples are built on first use of samples(), so a run that never hears a
// clip (headless, a muted track) never pays for making it.
class AudioClip {
public:
    static constexpr int kDefaultRate = 44100;
    using Maker = std::function<std::vector<float>()>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int frequency = kDefaultRate);
    // `make` runs once, on the first samples() call (or in PrepareAsync); its result is cut or padded
    // to `frames`. It must not touch shared state, since PrepareAsync runs it on another thread.
    static std::shared_ptr<AudioClip> Deferred(std::string name, size_t frames, int frequency, Maker make);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
    // Unique for the life of the process; backends key their converted copies by it.
    uint64_t id() const { return id_; }

    bool loaded() const { return loaded_; }
    // Builds the samples now, or waits for PrepareAsync to finish.
    const std::vector<float>& samples() const;
    // Starts building a deferred clip's samples on a worker thread, so a later samples() call finds
    // them ready (a track asked for at the start of a fade is made while the fade runs).
    void PrepareAsync() const;
    // Lets the samples go once a backend holds its own converted copy (a music track's would stay
    // twice in memory); a deferred clip makes them again if they are asked for later.
    void ReleaseSamples() const;

    AudioClip(std::string name, size_t frames, int frequency, Maker make);

private:
    std::string name_;
    size_t frames_;
    int frequency_;
    uint64_t id_;
    mutable Maker make_;
    Maker remake_;  // a deferred clip's maker, kept for ReleaseSamples
    mutable std::future<std::vector<float>> pending_;
    mutable std::vector<float> samples_;
    mutable bool loaded_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace lumo
