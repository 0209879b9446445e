#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RunProcess.h"
#include "level/AutoPlayer.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "screens/SaveProblemNotice.h"
#include "support/OpenedStore.h"
#include "support/RefusingStore.h"
#include "support/TempDir.h"
#include "ui/Text.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;

// How a run that was killed on its first level-end line went.
struct KilledRun {
    bool sawLine = false;
    bool killed = false;  // SIGKILL ended it (it had not exited by itself first)
    std::string output;
};

// Runs the game on a terminal of its own (so every line comes out as it is printed) and kills it
// with SIGKILL the moment a line holding `line` appears.
KilledRun RunAndKillOnLine(const std::vector<std::string>& args, const std::string& line) {
    KilledRun r;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return r;
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0) {
        r.output.append(buf, size_t(n));
        const size_t at = r.output.find(line);
        if (at != std::string::npos && r.output.find('\n', at) != std::string::npos) {
            r.sawLine = true;
            kill(pid, SIGKILL);
            break;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return r;
}

TEST(ProgressSurvives, AKillRightAfterAWinKeepsTheStarsAndTheUnlockMark) {
    test::TempDir dir;
    const std::vector<std::string> args = {LUMO_BINARY, "--headless", "--autoplay", "--level", "1",
                                           "--seed",    "1",          "--data-dir", dir.path()};
    // A run that exits by itself before the kill lands proves nothing; it is run again.
    KilledRun run;
    for (int attempt = 0; attempt < 5 && !run.killed; ++attempt) {
        fs::remove_all(dir.path() + "/prefs.sqlite");
        run = RunAndKillOnLine(args, "result=won");
        ASSERT_TRUE(run.sawLine) << "no won result line:\n" << run.output;
    }
    ASSERT_TRUE(run.killed) << "the game exited each time before the kill:\n" << run.output;
    OpenedStore store(dir.path());
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    EXPECT_GE(LevelController::GetNumStar(1, -1), 1) << run.output;
    EXPECT_EQ(Korvane::Utils::GetNumAttempts(1), 1);
}

// Writes that start failing in the middle of a level (a full disk): the level plays on to its end,
// the player is told once, and the first save that works afterwards commits everything.
TEST(ProgressSurvives, AStoreThatRefusesMidLevelLetsTheLevelPlayOnAndTheNextSaveCommitsAll) {
    auto owned = std::make_unique<RefusingStore>();
    RefusingStore* store = owned.get();
    auto previous = PreferenceStore::Install(std::move(owned));
    CPlayerPrefs::ResetSwitches();
    ProgressSaver::Reset();
    std::vector<std::string> log;
    Log::Capture(&log);
    Random::Seed(1);
    LevelController::SetCurrentLevel(1);

    {
        Engine engine;
        GameScenes::Register(engine, LaunchOptions{});
        engine.LoadSceneNow(SceneNames::LEVEL);
        engine.GetOrAddSystem<AutoPlayer>();
        for (int frame = 0; frame < 120; ++frame) engine.Step(1.f / 60.f);
        ASSERT_GE(store->commits, 1) << "the level start commits";
        ASSERT_EQ(store->disk.count(Korvane::Utils::AttemptsKey(1)), 1u);

        store->refuse = true;
        CurrencyController::CreditBalance(5);  // what a defeated boss pays, refused on the way out
        MainController* mc = nullptr;
        int noticeShown = 0;
        std::string bannerText;
        for (int frame = 0; frame < 60 * 600; ++frame) {
            engine.Step(1.f / 60.f);
            mc = MainController::instance.get();
            if (GameObject* n = engine.scene().Find("SaveProblemNotice"))
                if (auto* notice = n->GetComponent<SaveProblemNotice>()) noticeShown = notice->shown();
            if (GameObject* banner = engine.scene().Find("SaveProblem"))
                if (auto* label = banner->GetComponentInChildren<Text>()) bannerText = label->text;
            if (mc && mc->status == MainController::Status::Completed) break;
        }
        ASSERT_NE(mc, nullptr);
        ASSERT_EQ(mc->status, MainController::Status::Completed);
        ASSERT_TRUE(mc->isWin) << "the autoplayer wins level 1 with seed 1";
        EXPECT_GE(store->refusals, 2) << "the credit and the level end were both refused";
        EXPECT_EQ(noticeShown, 1);
        EXPECT_EQ(bannerText, "Progress cannot be saved right now. The game keeps trying.");
        int told = 0;
        for (auto& l : log) told += l.find("Progress could not be saved") != std::string::npos;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(store->disk.count(LevelController::UNLOCKED_LEVEL), 0u);

        // Room again: the next save (the window losing focus) commits the whole level.
        store->refuse = false;
        engine.SetApplicationPaused(true);
        for (int frame = 0; frame < 3; ++frame) engine.Step(1.f / 60.f);
    }
    Log::Capture(nullptr);
    const std::vector<std::string> keys = {LevelController::UNLOCKED_LEVEL, LevelController::NumStarKey(1),
                                           CurrencyController::CURRENCY, Korvane::Utils::AttemptsKey(1)};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->OnDisk(key).empty());
        EXPECT_EQ(store->OnDisk(key), store->GetString(key));
    }
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    EXPECT_EQ(CurrencyController::GetBalance(), CurrencyController::DEFAULT_CURRENCY + 5);
    ProgressSaver::Reset();
    CPlayerPrefs::ResetSwitches();
    PreferenceStore::Install(std::move(previous));
}

TEST(ProgressSurvives, ANewerVersionsFileStopsTheGameUntilThePlayerStartsFresh) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("coins", 1);
        store->Save();
    }
    // The header's format field (big-endian at byte 60) as a later version writes it: format 2 with
    // its check.
    std::string newer = ReadBytes(path);
    ASSERT_GT(newer.size(), 64u);
    newer.replace(60, 4, std::string("\xFF\xFD\x00\x02", 4));
    WriteBytes(path, newer);
    const std::string run = Quote(LUMO_BINARY) + " --headless --frames 2 --data-dir " + Quote(dir.path());
    ProcessResult refused = RunProcess(run);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("newer version of the game"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("--start-fresh"), std::string::npos) << refused.output;
    EXPECT_TRUE(ReadBytes(path) == newer);

    ProcessResult fresh = RunProcess(run + " --start-fresh");
    EXPECT_EQ(fresh.exitCode, 0) << fresh.output;
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.sqlite.newer-", 0) == 0)
            kept += ReadBytes(e.path().string()) == newer;
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace lumo::test
