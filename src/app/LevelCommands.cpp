/*
 * Checks level records, picks the level to start, and runs a level without a window while printing
 * its events. RunHeadless steps the engine and reads the lists that MainController fills, printing
 * the entries added since the last look. The closing "end" line comes through a hook on
 * LevelResultLine when the level has ended, and straight from RunHeadless when the run was cut
 * short.
 */
#include "LevelCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "LevelResultLine.h"
#include "chain/Sphere.h"
#include "level/LevelRecords.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"

namespace lumo {

namespace {

// The names are indexed by the enum's value, so their order must follow Sphere::Type: value 7
// prints "Bomb". A value outside the table prints "Unknown" instead of reading past it.
const char* TypeName(Sphere::Type t) {
    static const char* kNames[] = {"Sphere1", "Sphere2",    "Sphere3", "Sphere4",     "Sphere5",
                                   "Pusher",  "MultiColor", "Bomb",    "WillExplode", "Trace",
                                   "Color",   "Hidden",     "Black",   "Convat",      "BanhSet"};
    const int i = int(t);
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "Unknown";
}

}  // namespace

int LevelCommands::ValidateLevels(const std::string& dir) {
    const LevelRecords::FolderReport report = LevelRecords::ValidateFolder(dir, LevelScene::Catalog());
    for (const LevelRecords::Problem& p : report.errors) std::printf("error: %s\n", p.Text().c_str());
    for (const LevelRecords::Problem& p : report.warnings) std::printf("warning: %s\n", p.Text().c_str());
    std::printf("%zu level records checked in %s: %zu errors, %zu warnings\n", report.files.size(),
                dir.c_str(), report.errors.size(), report.warnings.size());
    // Warnings leave the exit code alone: 3 warnings and no error still return 0.
    return report.errors.empty() ? 0 : 1;
}

int LevelCommands::LastLevel(const std::string& dir) {
    return LevelRecords::LastLevel(dir);
}

bool LevelCommands::HasRecord(const std::string& dir, int level) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no record instead of
    // throwing.
    return std::filesystem::exists(dir + "/" + LevelRecords::RecordName(level) + ".json", ec);
}

void LevelCommands::SelectLevel(int level, const std::string& recordsDir) {
    // Both settings are static, so they stay in force after this call until something sets them
    // again.
    LevelController::SetCurrentLevel(level);
    LevelScene::recordsFolder = recordsDir;
}

std::string LevelCommands::LoadError() {
    MainController* mc = MainController::instance.get();
    return mc ? mc->loadError : std::string();
}

int LevelCommands::RunHeadless(Engine& engine, int frames, double seconds, LevelResultLine& line) {
    engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>());
    FrameLoop loop(engine);
    // Zero frames is a real limit: no step runs and the "stopped" line is printed at once. A
    // negative count hands over to `seconds`.
    const long limit = frames >= 0 ? long(frames) : std::lround(seconds / FrameLoop::kStep);
    const long settle = std::lround(LevelResultLine::MAX_SETTLE_SECONDS / FrameLoop::kStep);
    // The end of the log comes with the result line, once the bonus flights have landed.
    line.beforePrint = [](const LevelResultLine::Result& r) {
        std::printf("end t=%.3f result=%s holes=%d bonus=%d\n", r.seconds, r.outcome.c_str(), r.holes,
                    r.bonus);
    };
    // Positions in the controller's growing lists: with falls at 1 and three entries present, the
    // second and third are printed and falls becomes 3.
    size_t falls = 0, cleared = 0;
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
        // Once the end is seen, further steps serve only to let the result line finish; no more
        // falls or cleared tracks are printed.
        if (endedAt >= 0) {
            if (step - endedAt >= settle) break;
            continue;
        }
        for (; falls < mc->falls.size(); ++falls) {
            const MainController::Fall& f = mc->falls[falls];
            std::printf("fall t=%.3f track=%d type=%s holes=%d\n", f.time, f.track, TypeName(f.type),
                        f.count);
        }
        for (; cleared < mc->clearedTracks.size(); ++cleared)
            std::printf("cleared t=%.3f track=%d\n", mc->clearedTracks[cleared].time,
                        mc->clearedTracks[cleared].track);
        if (mc->status == MainController::Status::Completed) endedAt = step;
    }
    if (endedAt >= 0) {
        // Flush also calls beforePrint, so the "end" line still precedes the result line when the
        // settling time runs out.
        line.Flush();
        return 0;
    }
    // Looked up afresh, since the loop may have stopped because there was no controller; the
    // counts are then 0.
    MainController* mc = MainController::instance.get();
    std::printf("end t=%.3f result=stopped holes=%d bonus=%d\n", Time::time(), mc ? mc->numBallFallHoles : 0,
                mc ? mc->score : 0);
    return 0;
}

}  // namespace lumo
