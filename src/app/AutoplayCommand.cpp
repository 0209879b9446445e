/*
 * Drives a level scene with the autoplayer and a null render backend, one fixed step at a time.
 * After each step it looks at the current MainController and at the result line, which decide
 * whether the run goes on. Every way out of the loop other than a load error or a finished line
 * ends in PrintNow, which prints a saved end result or takes a fresh snapshot.
 */
#include "AutoplayCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "LevelResultLine.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"

namespace lumo {

void AutoplayCommand::Attach(Engine& engine, bool boosters) {
    engine.GetOrAddSystem<AutoPlayer>().useBoosters = boosters;
}

int AutoplayCommand::RunHeadless(Engine& engine, LevelResultLine& line, double seconds) {
    engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
    AutoPlayer& player = engine.GetOrAddSystem<AutoPlayer>();
    FrameLoop loop(engine);
    const long limit = std::lround(seconds / FrameLoop::kStep);
    const long settle = std::lround(LevelResultLine::MAX_SETTLE_SECONDS / FrameLoop::kStep);
    long endedAt = -1;
    for (long step = 0; step < limit && !engine.quitRequested(); ++step) {
        loop.Step(false);
        MainController* mc = MainController::instance.get();
        if (!mc) break;
        if (!mc->loadError.empty()) {
            std::fprintf(stderr, "lumo: %s\n", mc->loadError.c_str());
            return 1;
        }
        if (line.done()) return 0;
        if (mc->status == MainController::Status::Completed) {
            if (endedAt < 0) endedAt = step;
            // Gives bonus points a bounded time to land; after that PrintNow prints the result
            // saved at the last frame.
            if (step - endedAt >= settle) break;
        } else if (player.shots() >= MAX_SHOTS && !mc->isWin) {
            // A level already marked as won is left to finish, however many shots it took.
            break;
        }
    }
    line.PrintNow();
    return 0;
}

}  // namespace lumo
