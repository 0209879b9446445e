/*
 * Makes a clip's samples on demand and keeps them. samples() collects the job PrepareAsync started
 * or else runs the maker itself, and ReleaseSamples puts the maker back so the cycle can repeat.
 * These methods change shared mutable fields without a lock, even though they are const.
 */
#include "platform/AudioClip.h"

#include <atomic>

namespace lumo {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

// Members are initialized in declaration order, so make_ copies the maker before remake_ takes it
// by move.
AudioClip::AudioClip(std::string name, size_t frames, int frequency, Maker make)
    : name_(std::move(name)),
      frames_(frames),
      frequency_(frequency),
      id_(g_nextClipId++),
      make_(make),
      remake_(std::move(make)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int frequency) {
    // The count is read before the vector is moved away.
    size_t n = samples.size();
    auto clip = std::make_shared<AudioClip>(std::move(name), n, frequency, nullptr);
    clip->samples_ = std::move(samples);
    clip->loaded_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t frames, int frequency, Maker make) {
    return std::make_shared<AudioClip>(std::move(name), frames, frequency, std::move(make));
}

const std::vector<float>& AudioClip::samples() const {
    if (!loaded_) {
        loaded_ = true;
        // get() also leaves pending_ invalid, so PrepareAsync can start a new job after a release.
        if (pending_.valid())
            samples_ = pending_.get();
        else if (make_)
            samples_ = make_();
        make_ = nullptr;
        samples_.resize(frames_, 0.f);
    }
    return samples_;
}

void AudioClip::PrepareAsync() const {
    if (loaded_ || pending_.valid() || !make_) return;
    pending_ = std::async(std::launch::async, std::move(make_));
    make_ = nullptr;
}

void AudioClip::ReleaseSamples() const {
    // Only a clip that can make its samples again lets them go, and only once they are made.
    if (!remake_ || !loaded_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(samples_);
    loaded_ = false;
    make_ = remake_;
}

}  // namespace lumo
