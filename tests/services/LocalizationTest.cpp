/*
 * Tests how a label's text is found: in the chosen language's table, then in English, then as the
 * key itself. The fixture writes small EN and FR tables to a temporary folder and points
 * Localization at it. Localization keeps its state for the whole process, so TearDown() resets it,
 * and tests that change a file or the stored choice go through Fresh() to have it read again. The
 * last test works without the fixture and compares the shipped tables with one another and with
 * the font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/FontCache.h"
#include "progress/CPlayerPrefs.h"
#include "services/Localization.h"
#include "support/ScopedPrefs.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// Tables of our own in a temporary folder.
class LocalizationTest : public ::testing::Test {
protected:
    // Besides the stored values, this collects the log lines that the tests count.
    ScopedPrefs prefs;
    TempDir dir;

    void SetUp() override {
        WriteBytes(dir.File("EN.json"), R"({"apple": "Apple", "bee": "Bee"})");
        // French lacks "bee", so looking that key up in French exercises the fallback to English.
        WriteBytes(dir.File("FR.json"), R"({"apple": "Pomme"})");
        Localization::SetFolder(dir.path());
    }
    void TearDown() override { Localization::Reset(); }

    // Starts over with the same folder: nothing read, nothing told, an empty log.
    void Fresh() {
        Localization::SetFolder(dir.path());
        prefs.log.clear();
    }
};

TEST_F(LocalizationTest, TheChosenTableWinsThenEnglishThenTheKeyName) {
    EXPECT_EQ(Localization::CurrentLanguage(), "EN");
    EXPECT_EQ(Localization::Text("apple"), "Apple");
    ASSERT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(CPlayerPrefs::GetString(Localization::LANGUAGE_KEY), "FR");
    EXPECT_EQ(Localization::CurrentLanguage(), "FR");
    EXPECT_EQ(Localization::Text("apple"), "Pomme");
    EXPECT_EQ(Localization::Text("bee"), "Bee") << "a key the translation lacks reads in English";
    EXPECT_EQ(Localization::Text("no.such.key"), "no.such.key");
    // The second lookup of the same key is what gives the log count below its meaning.
    EXPECT_EQ(Localization::Text("no.such.key"), "no.such.key");
    EXPECT_EQ(prefs.LogLines("no.such.key"), 1) << "a missing key is told once";
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"EN", "FR"}));
}

TEST_F(LocalizationTest, AMissingOrBrokenTableFallsBackToEnglishWithOneLogLine) {
    // Each case spoils FR.json in another way: the first text lacks its closing brace, the third
    // is valid JSON but holds a number.
    struct Case {
        const char* name;
        const char* french;  // nullptr: no file
    } cases[] = {
        {"not JSON", R"({"apple": "Pomme")"},
        {"not an object", R"(["Pomme"])"},
        {"a text that is not a string", R"({"apple": 3})"},
        {"an empty file", ""},
        {"no file", nullptr},
    };
    for (const Case& c : cases) {
        // Removed first, or the "no file" case would still find the file of the case before it.
        std::filesystem::remove(dir.File("FR.json"));
        if (c.french) WriteBytes(dir.File("FR.json"), c.french);
        Fresh();
        // Stored directly, like a choice left by an earlier run, without passing through
        // SetLanguage().
        CPlayerPrefs::SetString(Localization::LANGUAGE_KEY, "FR");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Localization::Text("apple"), "Apple") << c.name;
            EXPECT_EQ(Localization::Text("bee"), "Bee") << c.name;
        }
        // Six lookups may add one line in total, and the next check makes sure that this line is
        // the one about English.
        EXPECT_EQ(prefs.log.size(), 1u) << c.name;
        EXPECT_EQ(prefs.LogLines("English"), 1) << c.name;
    }
}

TEST_F(LocalizationTest, WithoutAnEnglishTableLabelsShowTheirKeysNeverNothing) {
    std::filesystem::remove(dir.File("EN.json"));
    Fresh();
    EXPECT_EQ(Localization::Text("apple"), "apple");
    EXPECT_EQ(Localization::Text("bee"), "bee");
    EXPECT_EQ(prefs.LogLines("English text table cannot be read"), 1);

    // An empty text in a table counts as missing, not as an empty label.
    WriteBytes(dir.File("EN.json"), R"({"apple": ""})");
    Fresh();
    EXPECT_EQ(Localization::Text("apple"), "apple");
}

TEST_F(LocalizationTest, AStoredChoiceWithNoTableOrNoSenseReadsAsEnglish) {
    // These include a code without a table, a lower-case code and values with path parts. Each
    // must read as English when already stored, and SetLanguage() must refuse it as well.
    for (const char* stored : {"DE", "fr", "../EN", "EN/../FR", "", "FRENCH"}) {
        Fresh();
        CPlayerPrefs::SetString(Localization::LANGUAGE_KEY, stored);
        EXPECT_EQ(Localization::CurrentLanguage(), "EN") << stored;
        EXPECT_EQ(Localization::Text("apple"), "Apple") << stored;
        EXPECT_FALSE(Localization::SetLanguage(stored)) << stored;
    }
    // A stored value that cannot be decoded reads as the default.
    Fresh();
    // Written to the underlying store, past CPlayerPrefs, so that decoding fails when the value is
    // read back.
    prefs.store().SetString(Localization::LANGUAGE_KEY, "%%% not a stored value %%%");
    EXPECT_EQ(Localization::CurrentLanguage(), "EN");
    EXPECT_EQ(Localization::Text("apple"), "Apple");
}

TEST_F(LocalizationTest, OnlyARealSwitchRaisesChangedLanguage) {
    int heard = 0;
    // The handler refers to the local `heard` and the event outlives this test, so the handler is
    // removed at the end.
    const uint64_t id = Localization::onChangedLanguage.Add([&] { ++heard; });
    // The result says whether the language can be used, not whether anything changed: true here,
    // though no event follows.
    EXPECT_TRUE(Localization::SetLanguage("EN"));
    EXPECT_EQ(heard, 0) << "already English";
    EXPECT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(Localization::SetLanguage("FR"));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Localization::SetLanguage("DE"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "FR") << "a refused switch changes nothing";
    EXPECT_TRUE(Localization::SetLanguage("EN"));
    EXPECT_EQ(heard, 2);
    Localization::onChangedLanguage.Remove(id);
}

// The tables the game ships.
TEST(ShippedLanguageTablesTest, EveryTableIsAFullTranslationTheFontCanDraw) {
    ScopedPrefs prefs;
    Localization::Reset();
    // The glyph check can fail: Chinese is not in the font, nor is broken UTF-8.
    ASSERT_TRUE(FontCache::Instance().HasGlyphs("Niveau terminé\u00a0! L’écran « ça »", false));
    ASSERT_FALSE(FontCache::Instance().HasGlyphs("\u4e2d", false));
    // The byte \xc3 opens a two-byte sequence, but the string ends before the second byte.
    ASSERT_FALSE(FontCache::Instance().HasGlyphs("caf\xc3", false));
    const std::vector<std::string> codes = Localization::Languages();
    // With English alone, the comparisons between languages below would check nothing.
    ASSERT_GE(codes.size(), 2u);
    ASSERT_EQ(std::count(codes.begin(), codes.end(), "EN"), 1);
    std::string why;
    const auto english = Localization::ReadTable("EN", &why);
    ASSERT_TRUE(english) << why;
    ASSERT_FALSE(english->empty());
    std::set<std::string> englishKeys;
    for (const auto& [key, text] : *english) englishKeys.insert(key);
    for (const std::string& code : codes) {
        const auto table = Localization::ReadTable(code, &why);
        ASSERT_TRUE(table) << code << ": " << why;
        std::set<std::string> keys;
        for (const auto& [key, text] : *table) {
            keys.insert(key);
            EXPECT_TRUE(FontCache::Instance().HasGlyphs(text, false)) << code << " " << key << ": " << text;
            // Each text is checked with both values of the second argument, as it must be drawable
            // either way.
            EXPECT_TRUE(FontCache::Instance().HasGlyphs(text, true)) << code << " " << key << ": " << text;
            auto same = english->find(key);
            // A key that English lacks is skipped here and caught by the comparison of key sets. A
            // text identical to the English one fails, even where both languages would use the
            // same word.
            if (code != "EN" && same != english->end())
                EXPECT_NE(text, same->second) << code << " " << key << " is not translated";
        }
        EXPECT_EQ(keys, englishKeys) << code << " has other keys than English";
    }
    // Reading the shipped tables must not log anything either.
    EXPECT_TRUE(prefs.log.empty());
}

}  // namespace
}  // namespace lumo::test
