// Rendering costs: one off-screen 1080 x 1920 frame of 300 balls, and launching the game to its first
// headless frame.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiImage.h"
#include "util/Random.h"

namespace {

using namespace lumo;

// A shaded ball picture like the game's: 104 px drawn at 200 px per unit (0.52 units across).
SpritePtr BallSprite(Color base) {
    auto s = std::make_shared<Sprite>();
    s->image = std::make_shared<Image>(104, 104);
    s->pixelsPerUnit = 200;
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x) {
            // Pixel centres mapped to -1..1 across the picture: x = 0 gives (0.5 - 52) / 52 =
            // -0.99. Corner pixels have r near 1.4 and are skipped, so they keep what the new
            // Image holds.
            float dx = (x + 0.5f - 52) / 52, dy = (y + 0.5f - 52) / 52, r = std::sqrt(dx * dx + dy * dy);
            if (r > 1) continue;
            // Full brightness at (-0.35, -0.35), falling to 0.55 at a distance of 1 or more; the
            // ball's centre, 0.495 away, gets about 0.78.
            float light = 0.55f + 0.45f * std::max(0.f, 1 - std::hypot(dx + 0.35f, dy + 0.35f));
            // Alpha stays 1 until r passes 1 - 1/26, then drops to 0 at the edge: a soft rim about
            // 2 px wide on the 52 px radius.
            s->image->SetPixel(
                x, y, Color{base.r * light, base.g * light, base.b * light, std::min(1.f, (1 - r) * 26)});
        }
    return s;
}

// 300 balls along a spiral, a track under them, a score label and a bar: a busy level frame.
void BuildLevelLikeScene(Scene& scene) {
    const Color colours[] = {{0.2f, 0.4f, 1, 1},
                             {0.2f, 0.8f, 0.3f, 1},
                             {0.6f, 0.3f, 0.9f, 1},
                             {1, 0.25f, 0.2f, 1},
                             {1, 0.85f, 0.2f, 1}};
    SpritePtr balls[5];
    // Painted once per colour and shared, so the 300 balls draw from five images.
    for (int i = 0; i < 5; ++i) balls[i] = BallSprite(colours[i]);
    std::vector<glm::vec3> track;
    for (int i = 0; i < 300; ++i) {
        // The radius must stay positive over the whole loop: t ends at 299 * 0.035 = 10.47, which
        // leaves r = 0.61 after about 3.3 turns.
        float t = i * 0.035f, r = 4.8f - t * 0.4f;
        glm::vec3 p{r * std::cos(t * 2), r * 1.7f * std::sin(t * 2), 0};
        track.push_back(p);
        GameObject* o = scene.Create("ball");
        o->transform().localPosition = p;
        o->transform().Rotate({0, 0, 1}, float(i * 7));
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Index drawn from the seeded generator, so the caller has to seed before building to get
        // the same colours each run.
        sr->sprite = balls[Random::Range(0, 5)];
        sr->upright = true;
        sr->sortingOrder = 1;
    }
    auto* line = scene.Create("track")->AddComponent<LineRenderer>();
    line->points = track;
    // Wider than the 0.52 unit balls, so 0.05 of track shows on each side.
    line->width = 0.62f;
    line->color = Color::FromRgba8(60, 50, 40);
    GameObject* score = scene.Create("score");
    auto* box = score->AddComponent<UiElement>();
    box->anchor = {0.5f, 0};
    box->position = {0, 80};
    box->size = {600, 100};
    score->AddComponent<TextLabel>("12345", 64.f);
    auto* bar = scene.Create("bar")->AddComponent<UiImage>();
    bar->anchor = {0.5f, 0};
    bar->position = {0, 160};
    bar->size = {800, 30};
    bar->color = Color::FromRgba8(250, 200, 60);
    bar->fillAmount = 0.6f;
}

// Only Draw is timed: the scene is stepped once beforehand and stays still, so no component update
// enters the figure.
void BM_OffscreenFrame300Balls(benchmark::State& state) {
    Random::Seed(1);
    Engine engine;
    BuildLevelLikeScene(engine.scene());
    auto& rs = engine.GetOrAddSystem<RenderSystem>();
    auto* off = rs.SetBackend(std::make_unique<OffscreenBackend>());
    if (!off->ok()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    rs.SetDrawing(false);
    engine.Step(1.f / 60);  // start the components
    rs.Draw(engine);        // first uploads happen outside the timing
    for (auto _ : state) rs.Draw(engine);
    // Counts the balls alone; the track, label and bar are drawn as well.
    state.counters["sprites"] = 300;
}
BENCHMARK(BM_OffscreenFrame300Balls)->Unit(benchmark::kMillisecond);

// One cleared frame is finished before the loop, and each iteration copies that same frame back,
// so no drawing is timed.
void BM_ReadBackFrame(benchmark::State& state) {
    OffscreenBackend off;
    off.BeginFrame(Color::Black());
    off.EndFrame();
    for (auto _ : state) benchmark::DoNotOptimize(off.ReadPixels());
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond);

// The game binary sits next to this program in the build folder.
std::string LumoPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./lumo") : (self.parent_path() / "lumo").string();
}

// Each iteration covers fork, exec, the game's one frame and its exit, because the parent waits
// for the child to end.
void BM_LaunchToFirstHeadlessFrame(benchmark::State& state) {
    const std::string lumo = LumoPath();
    if (!std::filesystem::exists(lumo)) {
        state.SkipWithError("lumo is not built");
        return;
    }
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            // Changed after the fork, so this process keeps its own environment for later
            // benchmarks.
            unsetenv("DISPLAY");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(lumo.c_str(), lumo.c_str(), "--headless", "--frames", "1", "--seed", "1", (char*)nullptr);
            // Reached only when execl fails; _exit ends the child without running the exit
            // handlers or flushing the stdio buffers copied from the benchmark.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit code means something only after a normal exit, hence the order; a child killed
        // by a signal also counts as failed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("lumo --headless --frames 1 failed");
            return;
        }
    }
}
// Wall-clock time, since the work happens in the child while this process sleeps in waitpid and
// uses little CPU.
BENCHMARK(BM_LaunchToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
