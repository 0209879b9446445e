#include "AutoplayCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "level/ScoreNumber.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Time.h"
#include "progress/CProgress.h"

namespace lumo {

std::string AutoplayCommand::Result::Line(int level, uint64_t seed) const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "autoplay level=%d seed=%llu result=%s score=%d stars=%s shots=%d seconds=%.3f", level,
                  static_cast<unsigned long long>(seed), outcome.c_str(), score,
                  stars < 0 ? "none" : std::to_string(stars).c_str(), shots, seconds);
    return buf;
}

void AutoplayCommand::Attach(Engine& engine) {
    engine.GetOrAddSystem<AutoPlayer>();
}

bool AutoplayCommand::Play(Engine& engine, int maxShots, double seconds, Result& result) {
    AutoPlayer& player = engine.GetOrAddSystem<AutoPlayer>();
    FrameLoop loop(engine);
    const long limit = std::lround(seconds / FrameLoop::kStep);
    result.outcome = "unfinished";
    for (long step = 0; step < limit && !engine.quitRequested(); ++step) {
        loop.Step(false);
        MainController* mc = MainController::instance.get();
        if (!mc) break;
        if (!mc->loadError.empty()) {
            std::fprintf(stderr, "lumo: %s\n", mc->loadError.c_str());
            return false;
        }
        if (mc->status == MainController::Status::Completed) {
            result.outcome = mc->isWin ? "won" : "lost";
            break;
        }
        if (player.shots() >= maxShots && !mc->isWin) break;
    }
    result.shots = player.shots();
    result.seconds = Time::timeAsDouble();
    MainController* mc = MainController::instance.get();
    if (ScoreNumber* score = ScoreNumber::instance.get())
        result.score = score->number();
    else if (mc)
        result.score = mc->score;
    CProgress* bar = mc ? mc->progress.get() : nullptr;
    result.stars =
        bar ? (mc->status == MainController::Status::Completed ? mc->numStars : bar->GetReachedTarget()) : -1;
    return true;
}

int AutoplayCommand::RunHeadless(Engine& engine, int level, uint64_t seed, double seconds) {
    engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
    Result result;
    if (!Play(engine, MAX_SHOTS, seconds, result)) return 1;
    std::printf("%s\n", result.Line(level, seed).c_str());
    return 0;
}

}  // namespace lumo
