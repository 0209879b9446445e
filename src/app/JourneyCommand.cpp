/*
 * Plays several levels in a row without a window, by stepping the engine while JourneyPlayer
 * presses the buttons and AutoPlayer plays the field. After each step the loop sorts the moment
 * into level play or anything else, and a separate step counter limits each. The journey is over
 * when enough result lines have been printed or the engine is asked to quit.
 */
#include "JourneyCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "AutoplayCommand.h"
#include "JourneyPlayer.h"
#include "LevelResultLine.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"

namespace lumo {

JourneyPlayer& JourneyCommand::Attach(Engine& engine, int levels, const LevelResultLine& line) {
    // The autoplayer as the command line set it up (--no-boosters), or a plain one.
    engine.GetOrAddSystem<AutoPlayer>();
    // The cast is sound because AddSystem hands back the object made on this line.
    return static_cast<JourneyPlayer&>(engine.AddSystem(std::make_unique<JourneyPlayer>(levels, line)));
}

int JourneyCommand::RunHeadless(Engine& engine, JourneyPlayer& journey, LevelResultLine& line,
                                double seconds) {
    engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
    AutoPlayer& player = engine.GetOrAddSystem<AutoPlayer>();
    FrameLoop loop(engine);
    const long levelLimit = std::lround(seconds / FrameLoop::kStep);
    const long screenLimit = std::lround(MAX_SCREEN_SECONDS / FrameLoop::kStep);
    long inLevel = 0, onScreens = 0;
    while (!engine.quitRequested() && !journey.finished()) {
        loop.Step(false);
        MainController* mc = MainController::instance.get();
        if (mc && !mc->loadError.empty()) {
            std::fprintf(stderr, "lumo: %s\n", mc->loadError.c_str());
            return 1;
        }
        const bool playing = mc && mc->status == MainController::Status::Playing;
        // Time with no controller, or with a level that is not in play, such as one already
        // completed, counts as screen time.
        if (!playing) {
            inLevel = 0;
            if (++onScreens > screenLimit) {
                std::fprintf(stderr, "lumo: the journey found nothing to press on the %s scene\n",
                             engine.activeSceneName().c_str());
                return 1;
            }
            continue;
        }
        // Both counters measure one unbroken stretch, so a long journey is not stopped by the sum
        // of its levels.
        onScreens = 0;
        if (++inLevel > levelLimit || (player.shots() >= AutoplayCommand::MAX_SHOTS && !mc->isWin)) {
            line.PrintNow();
            return 0;
        }
    }
    return 0;
}

}  // namespace lumo
