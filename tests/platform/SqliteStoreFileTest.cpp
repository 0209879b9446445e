/*
 * Drives the SQLite-backed preference store against real files in a temporary folder and checks
 * what is left on disk afterwards. The first group spoils a file, or writes one from a later
 * format, then opens it and compares the bytes that were moved aside with the bytes read before.
 * The second group forks a child that waits on a pipe until the parent has set the scene, so that
 * locking, read-only files and a full disk are met by two separate processes. Stores are closed
 * before another connection looks at the same file, because an open store keeps others out.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteTestSupport.h"
#include "support/TempDir.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// Repeatable noise: one seed gives the same bytes on each run, and different seeds give contents
// that can be told apart later. Each 32-bit draw is narrowed to one char, so just its low 8 bits
// are used.
std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng());
    return s;
}

// Writes a whole, committed store and closes it on return, when `store` goes out of scope, so
// callers may then edit the raw file. With 200 keys the values alone take 200 * 300 = 60000 bytes,
// enough to spread over many pages, which the cases that cut or overwrite the file depend on.
void FillStore(const std::string& path, int keys) {
    auto store = SqlitePreferenceStore::Open(path);
    for (int i = 0; i < keys; ++i)
        store->SetString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    // The marker the other tests look for: 99 means the old contents were read, while a missing
    // key means the store started with defaults.
    store->SetInt("coins", 99);
    store->Save();
}

std::vector<std::string> AsideFiles(const test::TempDir& dir) {
    std::vector<std::string> out;
    // Finding the prefix at position 0 anchors it to the start of the name, so the live file and
    // names with ".newer-" are left out. A journal that was moved aside under the same prefix is
    // counted too.
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.sqlite.bad-", 0) == 0) out.push_back(e.path().string());
    // A directory iterator gives names in no fixed order, so they are sorted to make the result
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test its own folder and collects log lines in `log`. The logger holds a pointer to
// that vector while the test runs, so TearDown has to detach it before the fixture and its vector
// are destroyed.
class BadFile : public testing::Test {
protected:
    void SetUp() override { Log::Capture(&log); }
    void TearDown() override { Log::Capture(nullptr); }
    std::string path() const { return dir.File("prefs.sqlite"); }

    // Opens over a bad file and checks what a player gets: defaults, a working store, the bad
    // bytes kept under the dated name and a line in the log.
    void ExpectMovedAsideAndFresh(const std::string& badBytes) {
        auto store = SqlitePreferenceStore::Open(path());
        EXPECT_FALSE(store->HasKey("coins"));
        // Copied by value, as the store it came from is closed further down while the name is
        // compared with the log in between.
        const std::string aside = store->movedAsideTo();
        ASSERT_EQ(aside.rfind(path() + ".bad-", 0), 0u) << aside;
        EXPECT_TRUE(test::ReadBytes(aside) == badBytes) << "the bad file was not kept as it was";
        // Each matching line adds 1 to the sum, and exactly one is wanted. Callers that come here
        // more than once must clear `log` first. The search includes the full new name, so a line
        // about some other file does not count.
        int lines = 0;
        for (auto& l : log) lines += l.find("moved to " + aside) != std::string::npos;
        EXPECT_EQ(lines, 1);
        store->SetInt("coins", 3);
        store->Save();
        // Closes the store before the integrity check opens its own connection; the lock of a
        // running store would get in the way.
        store.reset();
        EXPECT_EQ(test::IntegrityCheck(path()), "ok");
        // A second open shows that the replacement is a normal store: the saved 3 comes back and
        // nothing is moved aside this time.
        store = SqlitePreferenceStore::Open(path());
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(store->movedAsideTo(), "");
    }

    test::TempDir dir;
    std::vector<std::string> log;
};

TEST_F(BadFile, IsMovedAsideAndTheGameStartsWithDefaults) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    };
    // Each case writes its file from nothing and leaves it closed. "header only" passes the length
    // 16 explicitly, since the text has 15 visible characters and a closing zero byte that a plain
    // C string would lose. The cases with objects of their own start from a valid store, so the
    // added object is the one thing that can get the file refused.
    const Case cases[] = {
        {"random bytes", [](auto& p) { test::WriteBytes(p, RandomBytes(8192, 1)); }},
        {"cut short",
         [](auto& p) {
             FillStore(p, 200);
             // Half the file goes while the header at its start stays, so the damage does not show
             // in the first bytes.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"page overwritten",
         [](auto& p) {
             FillStore(p, 200);
             std::string bytes = test::ReadBytes(p);
             std::string noise = RandomBytes(4096, 2);
             // Starts at byte 4096 and replaces as many bytes as it inserts, so the length stays
             // the same. With SQLite's default page size of 4096 this is the whole second page,
             // and the header page before it stays intact.
             bytes.replace(4096, noise.size(), noise);
             test::WriteBytes(p, bytes);
         }},
        {"header only", [](auto& p) { test::WriteBytes(p, std::string("SQLite format 3\0", 16)); }},
        {"another program's database",
         [](auto& p) {
             ASSERT_EQ(
                 test::ExecSql(p, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)"),
                 "");
         }},
        {"ours but no table",
         [](auto& p) {
             // The file carries an application id but has no `prefs` table, so the id alone must
             // not be enough to accept it.
             ASSERT_EQ(test::ExecSql(p, "PRAGMA application_id=1280658767; CREATE TABLE other(a)"), "");
         }},
        // Ours in every other way, but holding objects the game never makes: such a trigger would run
        // with the next save.
        {"a trigger of its own",
         [](auto& p) {
             FillStore(p, 3);
             ASSERT_EQ(test::ExecSql(p,
                                     "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN "
                                     "DELETE FROM prefs WHERE key = 'unlocked_level'; END"),
                       "");
         }},
        {"a view of its own",
         [](auto& p) {
             FillStore(p, 3);
             ASSERT_EQ(test::ExecSql(p, "CREATE VIEW v AS SELECT key FROM prefs"), "");
         }},
        {"a table of its own",
         [](auto& p) {
             FillStore(p, 3);
             ASSERT_EQ(test::ExecSql(p, "CREATE TABLE extra(a)"), "");
         }},
        {"an index of its own",
         [](auto& p) {
             FillStore(p, 3);
             ASSERT_EQ(test::ExecSql(p, "CREATE INDEX i ON prefs(kind)"), "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fresh store the previous case left behind. Otherwise FillStore would open
        // and extend that one, and the ExecSql cases would add their tables to it.
        fs::remove(path());
        log.clear();
        c.spoil(path());
        // The bytes are read before the call, so they are the spoiled file as it was before any
        // open touched it.
        ExpectMovedAsideAndFresh(test::ReadBytes(path()));
    }
    // Cases may well run within one second and so want the same dated name. If one moved file
    // replaced another, the count would fall below the number of cases.
    EXPECT_EQ(AsideFiles(dir).size(), std::size(cases));
}

TEST_F(BadFile, JournalGoesAsideWithItAndASecondBadFileKeepsTheFirst) {
    // Three seeds and three lengths, so each content can be recognised wherever it ends up.
    std::string first = RandomBytes(5000, 3), journal = RandomBytes(700, 4), second = RandomBytes(4096, 5);
    test::WriteBytes(path(), first);
    test::WriteBytes(path() + "-journal", journal);
    ExpectMovedAsideAndFresh(first);
    // SQLite looks for a rollback journal under exactly this name, so one left here would be taken
    // as belonging to the fresh database.
    EXPECT_FALSE(fs::exists(path() + "-journal"));
    test::WriteBytes(path(), second);  // within the same second, so the dated name is taken
    log.clear();
    ExpectMovedAsideAndFresh(second);
    auto aside = AsideFiles(dir);
    std::vector<std::string> contents;
    for (auto& f : aside) contents.push_back(test::ReadBytes(f));
    // The contents are counted rather than the names, so the test does not depend on how a taken
    // name is changed. A count of 0 would mean a file was lost or overwritten, and 2 that it was
    // kept twice.
    EXPECT_EQ(std::count(contents.begin(), contents.end(), first), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), journal), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), second), 1);
}

TEST_F(BadFile, EmptyFileIsAFreshStoreAndTheFirstBuildsFilesStillOpen) {
    test::WriteBytes(path(), "");
    // SQLite treats a file of length zero as a new database, so there is nothing to keep. The
    // temporary store closes at the end of this statement, which lets FillStore open the same path
    // next.
    EXPECT_EQ(SqlitePreferenceStore::Open(path())->movedAsideTo(), "");

    FillStore(path(), 3);
    ASSERT_EQ(test::ExecSql(path(), "PRAGMA user_version=1"), "");  // the bare format number of old files
    auto store = SqlitePreferenceStore::Open(path());
    EXPECT_EQ(store->movedAsideTo(), "");
    EXPECT_EQ(store->GetInt("coins"), 99);
}

// A flipped bit in the header's format number or application id is a damaged file, never "a newer
// version": it goes aside like any unreadable file and the game starts.
TEST_F(BadFile, AFlippedBitInTheHeaderIsADamagedFileNotANewerOne) {
    // The SQLite header stores both fields as 4 bytes with the highest byte first. 2 fields of 32
    // bits make 64 files, each one flip away from a valid store.
    for (size_t offset : {size_t(60), size_t(68)}) {  // user_version, application_id
        for (int bit = 0; bit < 32; ++bit) {
            SCOPED_TRACE("header byte " + std::to_string(offset + size_t(bit / 8)) + " bit " +
                         std::to_string(bit % 8));
            fs::remove(path());
            log.clear();
            // Built anew for each bit, as the check below replaces the file with a fresh store.
            // Without this the flips would land in a file holding other data.
            FillStore(path(), 3);
            std::string bytes = test::ReadBytes(path());
            // For offset 60 and bit 9 this is byte 60 + 1 = 61 with mask 1 << 1 = 2. XOR turns
            // over that one bit and leaves the other seven alone.
            bytes[offset + size_t(bit / 8)] ^= char(1 << (bit % 8));
            test::WriteBytes(path(), bytes);
            ExpectMovedAsideAndFresh(bytes);
        }
    }
}

TEST_F(BadFile, ANewerVersionsFileIsLeftAloneUnlessThePlayerStartsFresh) {
    FillStore(path(), 3);
    // Format 2 with its check, as a later version of the game writes it.
    ASSERT_EQ(test::ExecSql(path(), "PRAGMA user_version=-196606"), "");
    const std::string before = test::ReadBytes(path());
    try {
        SqlitePreferenceStore::Open(path());
        // Reached when Open returns instead of throwing. It is recorded as a failure and the test
        // carries on to the checks on the file.
        ADD_FAILURE() << "opened a newer file";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer version of the game (format 2)"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("--start-fresh"), std::string::npos) << e.what();
    }
    // Equal bytes mean the refused open wrote nothing, not even to the header.
    EXPECT_TRUE(test::ReadBytes(path()) == before);
    EXPECT_TRUE(AsideFiles(dir).empty());

    SqlitePreferenceStore::Options fresh;
    fresh.startFresh = true;
    auto store = SqlitePreferenceStore::Open(path(), fresh);
    EXPECT_FALSE(store->HasKey("coins"));
    // A newer file gets ".newer-" in its name, not ".bad-", so AsideFiles would not list it.
    ASSERT_EQ(store->movedAsideTo().rfind(path() + ".newer-", 0), 0u) << store->movedAsideTo();
    EXPECT_TRUE(test::ReadBytes(store->movedAsideTo()) == before) << "the newer file was not kept as it was";
    store->SetInt("coins", 4);
    store->Save();
    store.reset();
    // Starting fresh with a file of our own leaves it where it is.
    store = SqlitePreferenceStore::Open(path(), fresh);
    // Reads the 4 saved above although `startFresh` is still set: the option replaces a file from
    // a newer version, not one this version can read.
    EXPECT_EQ(store->GetInt("coins"), 4);
    EXPECT_EQ(store->movedAsideTo(), "");
}

TEST_F(BadFile, UnwritableFolderIsAnErrorNotACorruptFile) {
    // The parent folders do not exist, so the open fails whichever user runs the test. It has to
    // end in an exception, with no file treated as damaged.
    EXPECT_THROW(SqlitePreferenceStore::Open(dir.File("no/such/folder/prefs.sqlite")), PreferenceStoreError);
    EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST(SqliteStoreInstall, OpensInTheDataFolderAndRefusesASecondOpenCleanly) {
    test::TempDir dir;
    std::vector<std::string> log;
    Log::Capture(&log);
    // Takes out whatever store was installed and keeps it, so that it can be put back at the end
    // for the tests that follow.
    auto previous = PreferenceStore::Install(nullptr);
    std::string folder = dir.File("data/sub");
    ASSERT_TRUE(SqlitePreferenceStore::InstallForGame(folder));
    // The cast gives null for a store of another type, so this also shows that InstallForGame put
    // an SQLite store in place.
    auto* first = dynamic_cast<SqlitePreferenceStore*>(&PreferenceStore::Current());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), folder + "/prefs.sqlite");
    first->SetInt("coins", 8);
    SqlitePreferenceStore::Options quick;
    // The second open is bound to meet the lock, so a short wait keeps the test quick.
    quick.busyTimeoutMs = 50;
    EXPECT_FALSE(SqlitePreferenceStore::InstallForGame(folder, quick));
    EXPECT_EQ(&PreferenceStore::Current(), first);  // the running store stays
    EXPECT_EQ(first->GetInt("coins"), 8);
    // One line in total: the first install logged nothing and the refused one logged its reason
    // once.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("in use by another game process"), std::string::npos) << log[0];
    PreferenceStore::Install(std::move(previous));  // closes and commits
    Log::Capture(nullptr);
    // The 8 was set but never saved by a call here, so finding it shows that closing the store
    // committed it. The store must be closed by now, as this open needs the lock.
    EXPECT_EQ(SqlitePreferenceStore::Open(folder + "/prefs.sqlite")->GetInt("coins"), 8);
}

// Two game processes on one file. The child is forked before this process opens the file, so it
// shares no SQLite state with us; it opens after `go` arrives and reports one line.
struct Child {
    // The parent's ends of the two pipes: `go` is written to and `report` is read from. -1 marks a
    // member that has not been set up.
    pid_t pid = -1;
    int go = -1, report = -1;

    // Forks and returns at once in the parent, while `body` waits in the child for the byte from
    // Go. Variables that `body` captures by reference are the child's own copies after the fork,
    // so what it changes there is not seen by the parent; the report is the one way back.
    static Child Start(std::function<std::string()> body) {
        int goPipe[2], reportPipe[2];
        if (pipe(goPipe) || pipe(reportPipe)) throw std::runtime_error("pipe");
        Child c;
        c.pid = fork();
        if (c.pid == 0) {
            // The child gives up its copy of the write end. If it kept it, the read below could
            // not see the end of the pipe when the parent goes away without sending the byte, and
            // the child would wait for ever.
            close(goPipe[1]);
            close(reportPipe[0]);
            char b;
            if (read(goPipe[0], &b, 1) != 1) _exit(2);
            std::string line;
            try {
                line = body();
            } catch (const std::exception& e) {
                // Errors travel back as text, so the parent can check the message of an exception
                // thrown in the other process.
                line = std::string("error: ") + e.what();
            }
            (void)!write(reportPipe[1], line.data(), line.size());
            // Ends the child at once, so it does not return into the test runner it was copied
            // from or run that process's exit handlers a second time.
            _exit(0);
        }
        close(goPipe[0]);
        // The child must hold the last write end, as Finish reads until the pipe is closed and
        // would not return while the parent had a copy open.
        close(reportPipe[1]);
        c.go = goPipe[1];
        c.report = reportPipe[0];
        return c;
    }
    void Go() const { (void)!write(go, "g", 1); }
    // Collects the whole report, then reaps the child. Reading comes first because a child with
    // more to say than the pipe can hold would block in its write and not exit. A child that left
    // before reporting shows up as an empty string.
    std::string Finish() {
        std::string out;
        char buf[512];
        ssize_t n;
        while ((n = read(report, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        close(go);
        close(report);
        return out;
    }
};

TEST(SqliteStoreProcesses, SecondProcessIsRefusedWhileTheFirstRuns) {
    test::TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    Child child = Child::Start([&] {
        SqlitePreferenceStore::Options quick;
        // The lock is held for the whole time the child tries, so it should give up after 200 ms
        // with the error that is checked below.
        quick.busyTimeoutMs = 200;
        auto s = SqlitePreferenceStore::Open(path, quick);
        s->SetInt("coins", -1);  // must never reach the file
        s->Save();
        return std::string("opened");
    });
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("coins", 1);
    store->Save();
    child.Go();
    for (int i = 2; i <= 30; ++i) {  // keep committing while the other one knocks
        store->SetInt("coins", i);
        store->SetString("blob", std::string(size_t(i) * 100, 'b'));
        store->Save();
    }
    // Waits for the child while `store` is still open. Closing it earlier could let the child in
    // and its -1 with it.
    std::string report = child.Finish();
    EXPECT_NE(report.find("is in use by another game process"), std::string::npos) << report;
    store.reset();
    EXPECT_EQ(test::IntegrityCheck(path), "ok");
    // 30 is the last value of the loop, so the child changed nothing and no commit was lost while
    // it tried.
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 30);
}

TEST(SqliteStoreProcesses, SecondProcessWaitsForTheFirstToClose) {
    test::TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    Child child = Child::Start([&] {
        SqlitePreferenceStore::Options patient;
        // Far longer than the 150 ms the parent holds the store, so a slow machine does not turn
        // the wait into a refusal.
        patient.busyTimeoutMs = 10000;
        return "coins=" + std::to_string(SqlitePreferenceStore::Open(path, patient)->GetInt("coins"));
    });
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("coins", 77);
    store->Save();
    child.Go();
    usleep(150 * 1000);  // let the child block on the lock; it must wait, not fail
    store.reset();
    EXPECT_EQ(child.Finish(), "coins=77");
}

// A store the player cannot write opens, reads as usual and says so; a save then fails with an
// error the game can catch. The child drops root, which would write anyway.
TEST(SqliteStoreProcesses, AReadOnlyStoreOpensSaysSoAndRefusesSavesCleanly) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    FillStore(path, 3);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The folder is closed for writing too, because SQLite creates its rollback journal beside the
    // database.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    Child child = Child::Start([&] {
        // Permission bits do not hold back root, so the child switches to an unprivileged user id.
        // If that fails, the text "skip:" tells the parent to skip the test instead of failing it.
        if (geteuid() == 0 && setuid(65534) != 0) return std::string("skip: cannot drop root");
        std::vector<std::string> log;
        // Sets the capture in the child's copy of the logger, so the parent's logging is not
        // affected.
        Log::Capture(&log);
        auto store = SqlitePreferenceStore::Open(path);
        std::string out = "readOnly=" + std::to_string(store->IsReadOnly()) +
                          " coins=" + std::to_string(store->GetInt("coins"));
        for (auto& l : log)
            if (l.find("is read-only") != std::string::npos) out += " said-so";
        store->SetInt("coins", 5);
        try {
            store->Save();
            out += " saved";
        } catch (const PreferenceStoreError&) {
            out += " refused";
        }
        // The refused value stays in memory: the game goes on reading 5 while the file keeps 99.
        out += " still=" + std::to_string(store->GetInt("coins"));
        return out;
    });
    child.Go();
    const std::string report = child.Finish();
    // Gives the folder its write permission back before any check can end the test, since files in
    // it cannot be deleted without it.
    chmod(dir.path().c_str(), 0755);
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "readOnly=1 coins=99 said-so refused still=5");
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 99);
}

// A disk that fills up mid-game: the commit is refused, every value stays readable and pending,
// what was committed before stays whole, and the first commit after room comes back writes it all.
TEST(SqliteStoreProcesses, ARefusedCommitKeepsItsWritesForTheNextOne) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    Child child = Child::Start([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("coins", 1);
        store->Save();
        rlimit full{0, 0};
        getrlimit(RLIMIT_FSIZE, &full);
        // Lowers the soft limit and leaves the hard one, so the child may raise it again without
        // special rights. The limit belongs to the child process and the parent writes as before.
        rlimit tight = full;
        tight.rlim_cur = fs::file_size(path);  // nothing may grow any more
        setrlimit(RLIMIT_FSIZE, &tight);
        store->SetInt("coins", 2);
        // 200000 bytes cannot fit into the space the file already has, so the commit has to grow
        // it and meets the limit.
        store->SetString("level record", std::string(200000, 'r'));
        std::string out;
        try {
            store->Save();
            out = "saved";
        } catch (const PreferenceStoreError&) {
            out = "refused";
        }
        out += " pending=" + std::to_string(store->HasPendingWrites()) +
               " coins=" + std::to_string(store->GetInt("coins"));
        setrlimit(RLIMIT_FSIZE, &full);
        // Nothing is set again before this save, so the 2 and the long record that the parent
        // reads later come from the writes kept after the refusal.
        store->Save();
        out += " then pending=" + std::to_string(store->HasPendingWrites());
        store.reset();
        return out;
    });
    child.Go();
    EXPECT_EQ(child.Finish(), "refused pending=1 coins=2 then pending=0");
    EXPECT_EQ(test::IntegrityCheck(path), "ok");
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetString("level record").size(), 200000u);
}

}  // namespace
}  // namespace lumo
