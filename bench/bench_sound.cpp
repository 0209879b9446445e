// Cost of making the game's sounds (each is made once, on first use) and of the mixer's pitch
// conversion. With LUMO_SOUND_WAV_DIR set, also writes every clip there as a WAV file to listen to.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/AudioResampler.h"
#include "platform/WavFile.h"
#include "services/ClipLibrary.h"
#include "services/EffectSynth.h"
#include "services/MusicSynth.h"

using namespace lumo;

static void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < Sound::kOthersCount; ++i)
            benchmark::DoNotOptimize(EffectSynth::Make(Sound::Others(i)));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

static void BM_Track(benchmark::State& state) {
    auto type = Music::Type(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(MusicSynth::Make(type));
    state.SetLabel(Music::Name(type));
}
BENCHMARK(BM_Track)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

static void BM_ResampleTrack(benchmark::State& state) {
    const auto& samples = ClipLibrary::Track(Music::Type::Home)->samples();
    for (auto _ : state) benchmark::DoNotOptimize(AudioResampler::Linear(samples, 1.12246));
}
BENCHMARK(BM_ResampleTrack)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (const char* dir = std::getenv("LUMO_SOUND_WAV_DIR")) {
        auto write = [&](const AudioClipPtr& c) {
            WavFile::Write(std::string(dir) + "/" + c->name() + ".wav", *c);
        };
        for (int i = 0; i < Sound::kOthersCount; ++i) write(ClipLibrary::Effect(Sound::Others(i)));
        write(ClipLibrary::Button(Sound::Button::Default));
        for (int i = 1; i < Music::kTypeCount; ++i) write(ClipLibrary::Track(Music::Type(i)));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
