#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/PreferenceStoreError.h"
#include "platform/ScriptedInputFile.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempDir.h"
#include "support/TestSdl.h"

namespace lumo::test {
namespace {

// Sets (or, with nullopt, clears) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The folder the game finds, or "!" when it finds none.
std::string OurFolder() {
    try {
        return SqlitePreferenceStore::DefaultDirectory();
    } catch (const PreferenceStoreError&) {
        return "!";
    }
}

std::string SdlFolder() {
    const TestSdl& sdl = TestSdl::Get();
    char* dir = sdl.GetPrefPath("", "Lumo");
    if (!dir) return "!";
    std::string out = dir;
    sdl.free(dir);
    return out;
}

// The progress stays where the game kept it when SDL found the folder: same environment rules, same
// folders made, same refusals.
TEST(DataFolder, IsTheFolderSdlGivesAndIsMadeTheSameWay) {
    if (!TestSdl::Get().ok()) GTEST_SKIP() << "no SDL2 to compare with: " << TestSdl::Get().error();
    TempDir tmp;
    WriteBytes(tmp.File("file"), "not a folder");
    struct Case {
        const char* what;
        std::optional<std::string> xdg, home;
        std::string want;  // "!" for no folder
    } cases[] = {
        {"XDG_DATA_HOME, missing folders on the way", tmp.File("x/deep"), tmp.File("h"),
         tmp.File("x/deep/Lumo/")},
        {"XDG_DATA_HOME ending in a slash", tmp.File("y") + "/", std::nullopt, tmp.File("y/Lumo/")},
        {"HOME alone", std::nullopt, tmp.File("h1"), tmp.File("h1/.local/share/Lumo/")},
        {"HOME ending in a slash", std::nullopt, tmp.File("h2") + "/", tmp.File("h2/.local/share/Lumo/")},
        {"neither", std::nullopt, std::nullopt, "!"},
        {"a file in the way", tmp.File("file/under"), tmp.File("h3"), "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const std::string ours = OurFolder();
        EXPECT_EQ(ours, c.want);
        if (ours != "!") {
            struct stat st {};
            ASSERT_EQ(stat(ours.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u) << "the progress folder is the player's alone";
            std::filesystem::remove_all(ours);
        }
        // SDL, asked the same afterwards, finds the same (and makes it again where it was removed).
        EXPECT_EQ(SdlFolder(), ours);
    }
}

// An empty variable is no folder at all: SDL would read before the start of the text and, for an
// empty XDG_DATA_HOME, keep the progress in /Lumo.
TEST(DataFolder, AnEmptyVariableCountsAsUnset) {
    TempDir tmp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", ""), home("HOME", tmp.File("h"));
        EXPECT_EQ(OurFolder(), tmp.File("h/.local/share/Lumo/"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt), home("HOME", "");
    EXPECT_EQ(OurFolder(), "!");
}

// A script's key names read without SDL give the codes SDL gives; the rest are SDL's own answer.
TEST(ScriptKeyNames, GiveTheCodesSdlGives) {
    if (!TestSdl::Get().ok()) GTEST_SKIP() << "no SDL2 to compare with: " << TestSdl::Get().error();
    for (const char* name :
         {"Escape", "escape", "ESCAPE",   "AC Back",  "ac back",     "Space",  "space",
          "F11",    "f11",    "Keypad 1", "keypad 3", "Keypad 5",    "a",      "A",
          "u",      "U",      "1",        "5",        "/",           "Return", "Keypad Enter",
          "Left",   "F1",     "Escape ",  "Spacebar", "no such key", "é",      "ab"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ScriptedInputFile::KeyCode(name), int(TestSdl::Get().GetKeyFromName(name)));
    }
}

}  // namespace
}  // namespace lumo::test
