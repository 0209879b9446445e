/*
 * Checks that typed values are read from JSON by dotted key, and the two ways a bad read ends. The
 * Get calls return the caller's fallback, while RequireInt and Load throw SettingsError.
 */
#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/TempDir.h"

namespace lumo {
namespace {

TEST(Settings, ReadsDottedKeysAndFallsBackOnMissingOrMistyped) {
    Settings s = Settings::FromJson(R"({"a": {"b": {"n": 7, "s": "x"}}, "flag": true, "d": 2.5})");
    EXPECT_EQ(s.GetInt("a.b.n", -1), 7);
    EXPECT_EQ(s.GetString("a.b.s"), "x");
    EXPECT_TRUE(s.GetBool("flag"));
    EXPECT_DOUBLE_EQ(s.GetDouble("d"), 2.5);
    // An integer can be read as a double.
    EXPECT_DOUBLE_EQ(s.GetDouble("a.b.n"), 7.0);
    EXPECT_EQ(s.GetInt("a.b.s", -1), -1);       // a string is not an int
    EXPECT_EQ(s.GetString("a.b.n", "d"), "d");  // nor an int a string
    EXPECT_EQ(s.GetInt("a.missing.n", -1), -1);
    EXPECT_EQ(s.GetInt("flag.n", -1), -1);  // walking through a non-object
    // Has is true for an inner object too, not only for a value at the end of a path.
    EXPECT_TRUE(s.Has("a.b"));
    EXPECT_FALSE(s.Has("a.c"));
}

TEST(Settings, RequireAndLoadNameTheKeyAndTheFile) {
    test::TempDir dir;
    std::string file = dir.File("settings.json");
    test::WriteBytes(file, R"({"k": "v"})");
    Settings s = Settings::Load(file);
    EXPECT_EQ(s.RequireString("k"), "v");
    // Caught by hand because the message is checked as well: it must hold the key with the
    // expected type, and the file's path.
    try {
        s.RequireInt("k");
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("k (an integer)"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
    }
    test::WriteBytes(file, "{ not json");
    EXPECT_THROW(Settings::Load(file), SettingsError);
    // Valid JSON, but Load also refuses a top level that is an array.
    test::WriteBytes(file, "[1, 2]");
    EXPECT_THROW(Settings::Load(file), SettingsError);
    EXPECT_THROW(Settings::Load(dir.File("absent.json")), SettingsError);
}

}  // namespace
}  // namespace lumo
