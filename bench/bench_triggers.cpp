// The trigger pass on a level-sized scene: a chain of 300 balls (radius 0.26, 0.52 apart) rolling
// along a spiral track that fills the portrait field, a few shots flying out from the cannon and
// the field boundary box, on the contact layers the level gives them. Positions for each frame are
// computed up front, so the loop measures placing the bodies plus one pass (broad phase, narrow
// phase, contact diff and event delivery). BM_TriggerPassBalls grows the scene: one more field side
// by side, with its own chain and shots, for every 300 balls; 40 balls is a level's usual count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "chain/ContactLayers.h"
#include "platform/BoxCollider.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/TriggerSystem.h"

namespace {

using namespace lumo;

constexpr int kBallsPerField = 300;
constexpr int kShotsPerField = 4;
constexpr float kFieldWidth = 10.8f;
constexpr int kFrames = 120;  // precomputed frames, replayed in a loop
constexpr float kSpacing = 0.52f;
constexpr float kRollPerFrame = 0.05f;  // 3 units per second
constexpr float kShotPerFrame = 0.2f;   // 12 units per second

struct Counter : Component {
    int heard = 0;
    void OnTriggerEnter(Collider*) override { ++heard; }
    void OnTriggerExit(Collider*) override { ++heard; }
};

// A spiral from the rim of the field towards its centre, stretched to the portrait shape,
// sampled densely so that points can be looked up by distance along it.
struct Track {
    std::vector<glm::vec2> points;
    std::vector<float> dist;
    Track() {
        const float turns = 7.f;
        const int n = 20000;
        for (int i = 0; i <= n; ++i) {
            float t = float(i) / n;
            float a = t * turns * 6.2831853f;
            float r = 5.f - 4.2f * t;
            points.push_back({r * std::cos(a), 1.75f * r * std::sin(a)});
            dist.push_back(i == 0 ? 0.f : dist.back() + glm::length(points[i] - points[i - 1]));
        }
    }
    glm::vec2 At(float d) const {
        auto it = std::lower_bound(dist.begin(), dist.end(), d);
        if (it == dist.end()) return points.back();
        size_t i = size_t(it - dist.begin());
        if (i == 0) return points[0];
        float f = (d - dist[i - 1]) / std::max(dist[i] - dist[i - 1], 1e-6f);
        return glm::mix(points[i - 1], points[i], f);
    }
};

void RunPasses(benchmark::State& state, int balls, float cellSize) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& triggers = engine.GetOrAddSystem<TriggerSystem>();
    triggers.SetCellSize(cellSize);

    const int fields = (balls + kBallsPerField - 1) / kBallsPerField;
    std::vector<GameObject*> bodies;
    std::vector<Counter*> counters;
    struct Body {
        int field, index;  // index along the chain, or -1 - shot number
    };
    std::vector<Body> what;
    auto add = [&](const char* name, GameObject* parent, Body b) {
        GameObject* o = scene.Create(name, parent);
        o->AddComponent<CircleCollider>(0.26f);
        counters.push_back(o->AddComponent<Counter>());
        bodies.push_back(o);
        what.push_back(b);
        return o;
    };
    for (int f = 0; f < fields; ++f) {
        // Balls are children of their chain, as in a level; the front ball heads the chain.
        GameObject* chain = scene.Create("chain");
        const int n = std::min(kBallsPerField, balls - f * kBallsPerField);
        for (int i = 0; i < n; ++i) {
            auto* c = add("ball", chain, {f, i})->GetComponent<CircleCollider>();
            c->layer = i == 0 ? ContactLayers::kChainHead : ContactLayers::kChainBall;
            c->mask = i == 0 ? ContactLayers::kChainHeadMask : ContactLayers::kChainBallMask;
        }
        for (int s = 0; s < kShotsPerField; ++s) add("shot", nullptr, {f, -1 - s});
    }
    GameObject* bound = scene.Create("bound");
    bound->transform().localPosition = {0.5f * kFieldWidth * float(fields - 1), 0.f, 0.f};
    bound->AddComponent<BoxCollider>(glm::vec2(kFieldWidth * float(fields), 19.2f))->layer =
        ContactLayers::kBoundary;

    Track track;
    std::vector<glm::vec3> frames(size_t(kFrames) * bodies.size());
    for (int f = 0; f < kFrames; ++f) {
        for (size_t k = 0; k < bodies.size(); ++k) {
            const glm::vec2 shift{kFieldWidth * float(what[k].field), 0.f};
            glm::vec2 p;
            if (what[k].index >= 0) {
                const float d = 15.f + f * kRollPerFrame + float(what[k].index) * kSpacing;
                p = track.At(d);
            } else {
                const int s = -1 - what[k].index;
                float angle = 1.1f + 0.3f * s;
                float travel = std::fmod(f * kShotPerFrame + 3.f * s, 16.f);
                p = glm::vec2(0.f, -7.f) + travel * glm::vec2(std::cos(angle), std::sin(angle));
            }
            frames[size_t(f) * bodies.size() + k] = {p + shift, 0.f};
        }
    }
    auto place = [&](int f) {
        const glm::vec3* pos = &frames[size_t(f) * bodies.size()];
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->transform().localPosition = pos[i];
    };
    place(0);
    engine.Step(1.f / 60.f);  // Start every component, so every collider takes part
    // Two untimed cycles: the first warms the scratch lists, the second counts what a cycle of
    // frames delivers in the steady state.
    long heard = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (Counter* c : counters) c->heard = 0;
        for (int f = 0; f < kFrames; ++f) {
            place(f);
            triggers.RunPass();
        }
    }
    for (Counter* c : counters) heard += c->heard;
    state.counters["contacts"] = double(triggers.contactCount());
    state.counters["events/pass"] = double(heard) / kFrames;

    int frame = 0;
    for (auto _ : state) {
        place(frame);
        triggers.RunPass();
        frame = (frame + 1) % kFrames;
    }
}
void BM_TriggerPass(benchmark::State& state) {
    RunPasses(state, kBallsPerField, float(state.range(0)) / 100.f);
}
void BM_TriggerPassBalls(benchmark::State& state) {
    RunPasses(state, int(state.range(0)), TriggerSystem::kDefaultCellSize);
    state.counters["us/100balls"] =
        benchmark::Counter(double(state.range(0)) / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerPass)->Arg(52)->Arg(104)->Arg(208)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassBalls)
    ->Arg(40)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
