// Raising a chain event: what every exploding run, fall and stopped segment costs the chain before
// its listeners do any work. The handlers only count, so the figure is the channel's own.
#include <benchmark/benchmark.h>

#include <vector>

#include "chain/ChainEvents.h"
#include "util/EventChannel.h"

namespace {

using namespace lumo;

void BM_RaiseEvent(benchmark::State& state) {
    EventChannel<ChainEvents::PointsScored> channel;
    std::vector<Subscription> held;
    int total = 0;
    for (int i = 0; i < state.range(0); ++i)
        held.push_back(
            channel.Subscribe([&total](const ChainEvents::PointsScored& e) { total += e.points; }));
    for (auto _ : state) {
        channel.Raise({1, glm::vec3(0.f)});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseEvent)->Arg(0)->Arg(1)->Arg(4);

// A run's event carries its balls by reference: no copy of the run per raise.
void BM_RaiseRunExploded(benchmark::State& state) {
    EventChannel<ChainEvents::RunExploded> channel;
    std::vector<Subscription> held;
    size_t seen = 0;
    for (int i = 0; i < 4; ++i)
        held.push_back(
            channel.Subscribe([&seen](const ChainEvents::RunExploded& e) { seen += e.balls.size(); }));
    const std::vector<Sphere*> run(5, nullptr);
    for (auto _ : state) {
        channel.Raise({run, 390, glm::vec3(0.f)});
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_RaiseRunExploded);

}  // namespace

BENCHMARK_MAIN();
