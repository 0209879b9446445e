/*
 * Writes values through CPlayerPrefs and looks at them from both ends: what its getters return and
 * what the platform store really holds. Strings and integers pass through the encryption and XOR
 * switches, while doubles are stored as plain text. Keys play a part in the stored form, since
 * each one gives its own password and XOR operand. The fixture's ScopedPrefs supplies the store
 * and collects the log, so the tests can plant damaged values directly and count the complaints.
 * The switches and salts are static state, so a test that changes them has to mind the order of
 * its calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>

#include "platform/Settings.h"
#include "platform/Utf16.h"
#include "platform/ValueCipher.h"
#include "progress/CPlayerPrefs.h"
#include "support/ScopedPrefs.h"

namespace lumo {
namespace {

using Value = PreferenceStore::Value;

class PrefsTest : public testing::Test {
protected:
    test::ScopedPrefs prefs;
    // The raw text the platform store holds under a key ("" when absent or not a string).
    std::string Raw(const std::string& key) { return prefs.store().GetString(key, ""); }
};

// A dash means an empty field. Bad hex makes value() throw, which fails the test at once.
std::string Unhex(const std::string& f) {
    return f == "-" ? "" : ValueCipher::FromHex(f).value();
}

// Answers made by tests/data/prefs_cipher_kat.sh with the openssl tools.
TEST_F(PrefsTest, StoresExactlyWhatTheOpenSslToolsComputeForTheSameKeyAndText) {
    std::ifstream in(std::string(LUMO_TEST_DATA) + "/prefs_cipher_kat.txt");
    int checked = 0;
    // A missing file gives no lines and no failure here, so the count of checked answers is tested
    // after the loop.
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string kind, a, b, c;
        f >> kind >> a >> b >> c;
        if (kind == "salt") {
            EXPECT_EQ(std::to_string(CPlayerPrefs::salt()), a);
        } else if (kind == "md5") {
            EXPECT_EQ(CPlayerPrefs::hashSum(Unhex(a)), b);
        }
        if (kind != "cipher") continue;
        std::string key = Unhex(a), text = Unhex(b);
        SCOPED_TRACE(key);
        // Encrypting directly and storing through the setter must give the same text, and the
        // getter must undo it.
        EXPECT_EQ(CPlayerPrefs::encrypt(key, text), c);
        CPlayerPrefs::SetString(key, text);
        EXPECT_EQ(Raw(key), c);
        EXPECT_EQ(CPlayerPrefs::GetString(key), text);
        ++checked;
    }
    ASSERT_GT(checked, 0) << "known-answer file missing";
    // An int is stored as the ciphertext of its decimal text.
    CPlayerPrefs::SetInt("coins", 10);
    // "10" is 4 bytes in UTF-16, padded to one block of 16, which makes 24 Base64 characters. The
    // smallest integer has 11 characters, so 22 bytes, two blocks and 44 Base64 characters.
    EXPECT_EQ(Raw("coins"), "YiyBLCbqA+j2hvd66Gaz4w==");
    CPlayerPrefs::SetInt("current_level", std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Raw("current_level"), "28eFPcXofHLwH9IvwGf4A/YYww/k8frfQBKwsJklt2Y=");
}

struct Mode {
    const char* name;
    bool rijndael, xorOn;
};
// Both switches in all four combinations, as XOR can work with or without encryption.
const Mode kModes[] = {{"encrypted", true, false},
                       {"encrypted+xor", true, true},
                       {"plain", false, false},
                       {"plain+xor", false, true}};

// Compares the stored bits because 0.f == -0.f would hide a lost sign. Copying the bytes avoids
// reading the float through a pointer of another type.
uint32_t BitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

uint64_t BitsOf(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

TEST_F(PrefsTest, EveryAccessorRoundTripsInEveryMode) {
    const int32_t ints[] = {
        0, 1, -1, 2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    const int64_t longs[] = {0, -7, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // Covers both zeros, the smallest subnormal value and the largest finite one, which show
    // whether the text form keeps enough digits to restore the exact bits.
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            1.5f,
                            -3.25e-7f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            1e20f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              std::numbers::pi,
                              1e300,
                              5e-324,
                              -1e20,
                              1234567.125,
                              std::numeric_limits<double>::infinity()};
    // The length 10 keeps the zero byte and what follows it. The lone surrogate is allowed here
    // because the UTF-16 conversion can carry it, and 3000 characters run over many cipher blocks.
    const std::string strings[] = {"",
                                   "a",
                                   "Tiếng Việt — ñandú",
                                   "🎯𝄞 astral",
                                   std::string("nul\0inside", 10),
                                   "\xED\xA0\x80 lone high",
                                   "pipe|and=signs",
                                   std::string(3000, 'z')};
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        CPlayerPrefs::useRijndael(m.rijndael);
        CPlayerPrefs::useXor(m.xorOn);
        // The counter runs on across the types, and the mode and type are part of the key as well,
        // so a value left by an earlier round cannot answer for this one.
        int n = 0;
        for (int32_t v : ints) {
            std::string k = std::string(m.name) + "int" + std::to_string(n++);
            CPlayerPrefs::SetInt(k, v);
            // 42 is not among the values, so falling back to the default would show as a failure.
            EXPECT_EQ(CPlayerPrefs::GetInt(k, 42), v);
        }
        for (int64_t v : longs) {
            std::string k = std::string(m.name) + "long" + std::to_string(n++);
            CPlayerPrefs::SetLong(k, v);
            EXPECT_EQ(CPlayerPrefs::GetLong(k, 42), v);
        }
        for (float v : floats) {
            std::string k = std::string(m.name) + "float" + std::to_string(n++);
            CPlayerPrefs::SetFloat(k, v);
            EXPECT_EQ(BitsOf(CPlayerPrefs::GetFloat(k, 42)), BitsOf(v)) << v;
        }
        // NaN has its own check, as it never equals itself and its exact bits are not promised.
        CPlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(CPlayerPrefs::GetFloat("nan", 1)));
        for (double v : doubles) {
            std::string k = std::string(m.name) + "double" + std::to_string(n++);
            CPlayerPrefs::SetDouble(k, v);
            EXPECT_EQ(BitsOf(CPlayerPrefs::GetDouble(k, 42)), BitsOf(v)) << v;
        }
        for (const std::string& v : strings) {
            std::string k = std::string(m.name) + "string" + std::to_string(n++);
            CPlayerPrefs::SetString(k, v);
            EXPECT_TRUE(CPlayerPrefs::GetString(k, "default") == v) << v;
        }
        for (bool v : {true, false}) {
            std::string k = std::string(m.name) + "bool" + std::to_string(n++);
            CPlayerPrefs::SetBool(k, v);
            EXPECT_EQ(CPlayerPrefs::GetBool(k, !v), v);
        }
    }
    // No read may have been reported as unreadable along the way.
    EXPECT_TRUE(prefs.log.empty());
}

TEST_F(PrefsTest, EachModeStoresTheFormItPromises) {
    CPlayerPrefs::SetInt("n", 7);
    ASSERT_NE(prefs.store().Find("n"), nullptr);
    // With encryption on, even an integer sits in the store as a string.
    EXPECT_TRUE(std::holds_alternative<std::string>(*prefs.store().Find("n")));
    EXPECT_EQ(CPlayerPrefs::decrypt("n"), "7");
    CPlayerPrefs::SetDouble("t", 1700000000.25);
    EXPECT_EQ(Raw("t"), "1700000000.25");  // doubles are plain whatever the switch says

    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetInt("n", 7);
    // Without encryption the integer is stored in the store's own integer type, which an encrypted
    // read later refuses as not a string.
    EXPECT_EQ(prefs.store().GetInt("n", 0), 7);  // a native integer
    CPlayerPrefs::SetString("doc", "{\"a\":1}");
    EXPECT_EQ(Raw("doc"), "{\"a\":1}");
    CPlayerPrefs::SetDouble("t2", 2.5);
    // The double was written with encryption off and is read with it on, which works because
    // doubles ignore the switch.
    CPlayerPrefs::useRijndael(true);
    EXPECT_EQ(CPlayerPrefs::GetDouble("t2"), 2.5);

    // XOR: v' = (v + (x & (x << 1))) ^ x, x = sum of the key's UTF-16 units + salt.
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::useXor(true);
    // Unsigned arithmetic wraps round where signed could overflow. If the salt were 0, x would be
    // 107 and x & (x << 1) would be 66, so 1000 would become (1000 + 66) ^ 107 = 1089. Reading
    // goes back the same way: 1089 ^ 107 = 1066, less 66 is 1000.
    uint32_t x = uint32_t('k') + uint32_t(CPlayerPrefs::salt());
    EXPECT_EQ(CPlayerPrefs::computeXorOperand("k", "k"), int32_t(x));
    CPlayerPrefs::SetInt("k", 1000);
    EXPECT_EQ(uint32_t(prefs.store().GetInt("k", 0)), (1000u + (x & (x << 1))) ^ x);
    CPlayerPrefs::SetString("k", "A");
    // For strings the same formula is applied to the UTF-16 unit and cut to 16 bits, then the
    // result is written as UTF-8.
    EXPECT_EQ(Raw("k"), Utf16::ToUtf8(std::u16string(1, char16_t(((u'A' + (x & (x << 1))) ^ x) & 0xFFFF))));
}

TEST_F(PrefsTest, PlusOperandAndXorOperandCache) {
    // The operand is x & (x << 1), which keeps a bit when the one below it is set too: 3 gives 3 &
    // 6 = 2 and 6 gives 6 & 12 = 4. In 0x40000001 no two set bits are neighbours, so the result is
    // 0.
    const std::pair<int32_t, int32_t> plus[] = {{0, 0}, {1, 0}, {3, 2}, {6, 4}, {-1, -2}, {0x40000001, 0}};
    for (auto [x, p] : plus) EXPECT_EQ(CPlayerPrefs::computePlusOperand(x), p) << x;
    int32_t first = CPlayerPrefs::computeXorOperand("key", "key");
    CPlayerPrefs::setSalt(CPlayerPrefs::salt() + 1);
    EXPECT_EQ(CPlayerPrefs::computeXorOperand("key", "key"), first);  // cached for the process
    // "yek" has the same letters as "key" and so the same sum, but it is not cached yet. The
    // difference of 1 is therefore the new salt.
    EXPECT_EQ(CPlayerPrefs::computeXorOperand("yek", "yek"), first + 1);
}

TEST_F(PrefsTest, FreshInstallReadsEveryDefaultWithoutDerivingAnything) {
    EXPECT_EQ(CPlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt("x", 7), 7);
    EXPECT_EQ(CPlayerPrefs::GetString("x"), "");
    EXPECT_EQ(CPlayerPrefs::GetString("x", "1.0"), "1.0");
    EXPECT_TRUE(CPlayerPrefs::GetBool("x", true));
    EXPECT_FALSE(CPlayerPrefs::GetBool("x", false));
    EXPECT_EQ(CPlayerPrefs::GetFloat("x"), 0.f);
    EXPECT_EQ(CPlayerPrefs::GetFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(CPlayerPrefs::GetLong("x", -9), -9);
    EXPECT_EQ(CPlayerPrefs::GetDouble("x"), 0.0);
    EXPECT_EQ(CPlayerPrefs::GetDouble("x", 4.25), 4.25);
    // Reading with a default must not create the key.
    EXPECT_FALSE(CPlayerPrefs::HasKey("x"));
    // An absent key is answered before a password is needed, so a first start does not pay for the
    // slow derivation.
    EXPECT_EQ(CPlayerPrefs::DerivationCount(), 0u);
    EXPECT_TRUE(prefs.log.empty());
}

TEST_F(PrefsTest, DerivesOncePerKeyAndOnlyWhenAKeyIsUsed) {
    CPlayerPrefs::SetDouble("plain", 1);
    CPlayerPrefs::GetDouble("plain");
    // Doubles are not encrypted, so neither writing nor reading one needs a derived key.
    EXPECT_EQ(CPlayerPrefs::DerivationCount(), 0u);
    CPlayerPrefs::SetInt("a", 1);
    CPlayerPrefs::GetInt("a");
    CPlayerPrefs::SetInt("a", 2);
    // Two writes and a read of the same key share one derivation.
    EXPECT_EQ(CPlayerPrefs::DerivationCount(), 1u);
    CPlayerPrefs::GetInt("b");  // absent: nothing to decrypt
    EXPECT_EQ(CPlayerPrefs::DerivationCount(), 1u);
    CPlayerPrefs::SetString("b", "x");
    EXPECT_EQ(CPlayerPrefs::DerivationCount(), 2u);
}

TEST_F(PrefsTest, OnlyOneReadsAsTrue) {
    const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        CPlayerPrefs::SetInt("flag", stored);
        // The default is the opposite of what is expected, so a fallback cannot pass for a real
        // answer. Numbers other than 1 read as false, not as the default.
        EXPECT_EQ(CPlayerPrefs::GetBool("flag", !expected), expected) << stored;
    }
}

TEST_F(PrefsTest, SameValueSameTextAndKeysDiffer) {
    CPlayerPrefs::SetInt("sound_enabled", 1);
    std::string first = Raw("sound_enabled");
    CPlayerPrefs::SetInt("sound_enabled", 1);
    // Nothing random goes into the ciphertext, so writing an unchanged value leaves the stored
    // text unchanged.
    EXPECT_EQ(Raw("sound_enabled"), first);
    CPlayerPrefs::SetInt("music_enabled", 1);
    EXPECT_NE(Raw("music_enabled"), first);
    CPlayerPrefs::setSalt(CPlayerPrefs::salt() + 1);  // the salt is part of every key's password
    CPlayerPrefs::SetInt("sound_enabled", 1);
    // A changed value salt changes the password, so the same key and value now give a different
    // text.
    EXPECT_NE(Raw("sound_enabled"), first);
}

TEST_F(PrefsTest, UnreadableValueReadsAsDefaultIsLoggedOnceAndKeptUntilWritten) {
    // This text decrypts properly and fails only when it is read as a number. The next one was
    // made with another key's password and fails in the cipher itself.
    std::string notNumber = CPlayerPrefs::encrypt("k", "twelve");
    std::string wrongKey = CPlayerPrefs::encrypt("other", "12");
    struct Case {
        const char* name;
        Value raw;
        const char* reason;
    };
    // The rows fail at successive steps of reading: "%%%" is not Base64, "AAAAAAA=" decodes to 5
    // bytes and so to no whole block, and the rest fail in the cipher, in the number or by their
    // stored type.
    const Case cases[] = {
        {"not Base64", std::string("%%%"), "not Base64"},
        {"cut to a part block", std::string("AAAAAAA="), "whole number"},
        {"another key's ciphertext", wrongKey, "cipher error"},
        {"not a number", notNumber, "not an integer"},
        {"a native integer", int32_t(12), "not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.log.clear();
        prefs.store().DeleteKey("k");
        // Written behind the facade's back, as a damaged or edited file would hold it.
        if (auto* s = std::get_if<std::string>(&c.raw))
            prefs.store().SetString("k", *s);
        else
            prefs.store().SetInt("k", std::get<int32_t>(c.raw));
        EXPECT_EQ(CPlayerPrefs::GetInt("k", 42), 42);
        // A different default shows that the fallback is not remembered from the first read.
        EXPECT_EQ(CPlayerPrefs::GetInt("k", 43), 43);
        EXPECT_TRUE(CPlayerPrefs::GetBool("k", true));
        // Three failed reads leave a single line. It names both the key and the reason, and the
        // damaged value stays in the store for as long as nothing is written.
        EXPECT_EQ(prefs.LogLines("\"k\""), 1);
        EXPECT_EQ(prefs.LogLines(c.reason), 1);
        EXPECT_TRUE(*prefs.store().Find("k") == c.raw) << "the stored value was touched";
        // A write replaces the damaged value. The next row damages the same key and expects a log
        // line of its own, so it depends on this step.
        CPlayerPrefs::SetInt("k", 5);
        EXPECT_EQ(CPlayerPrefs::GetInt("k", 42), 5);
    }
    // Once written, a later fault is news again.
    prefs.log.clear();
    prefs.store().SetString("k", "%%%");
    CPlayerPrefs::GetString("k");
    EXPECT_EQ(prefs.LogLines("\"k\""), 1);
}

TEST_F(PrefsTest, UnreadableTextsOfTheOtherTypes) {
    // The text is a valid string, so storing it works. It fails when read as a float because the
    // whole text has to be a number, not just its start.
    CPlayerPrefs::SetString("f", "1.5x");
    EXPECT_EQ(CPlayerPrefs::GetFloat("f", 9.f), 9.f);
    // Twenty nines are about 1e20, beyond the largest 64-bit integer of about 9.2e18. The value is
    // refused rather than clamped.
    CPlayerPrefs::SetString("l", "99999999999999999999");
    EXPECT_EQ(CPlayerPrefs::GetLong("l", 9), 9);
    prefs.store().SetString("d", "twelve");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 9), 9);
    prefs.store().SetString("s", "%%%");
    EXPECT_EQ(CPlayerPrefs::GetString("s", "dflt"), "dflt");
    // Asking again by another method still leaves one log line for the key, as the loop below
    // checks.
    EXPECT_EQ(CPlayerPrefs::decrypt("s"), std::nullopt);
    for (const char* k : {"\"f\"", "\"l\"", "\"d\"", "\"s\""}) EXPECT_EQ(prefs.LogLines(k), 1) << k;
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefusedWhenEncryptedAndKeptAsBytesWhenPlain) {
    // Encryption works on UTF-16, so these bytes would have to be converted first and cannot be.
    // The last one is a surrogate pair in two three-byte forms, which would not come back as the
    // same bytes.
    const std::string bad[] = {"\xFF", "ok\xC3", "\xC0\x80", "\xED\xA0\xBD\xED\xBC\xAF"};
    for (const std::string& v : bad) {
        SCOPED_TRACE(testing::PrintToString(v));
        CPlayerPrefs::SetString("s", "before");
        try {
            CPlayerPrefs::SetString("s", v);
            // Reached only if the setter did not throw.
            ADD_FAILURE() << "stored";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"s\" cannot be stored"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
        // The text is refused before the store is touched, so the earlier value survives.
        EXPECT_EQ(CPlayerPrefs::GetString("s"), "before");
        CPlayerPrefs::useRijndael(false);
        CPlayerPrefs::SetString("plain", v);
        EXPECT_EQ(CPlayerPrefs::GetString("plain"), v);
        // The next round has to start with encryption on again, or its bad text would be stored as
        // it is.
        CPlayerPrefs::useRijndael(true);
    }
}

TEST_F(PrefsTest, DoublesTextBothWays) {
    // Exponents have a sign and at least two digits, as in 1E-07, and negative zero keeps its
    // sign.
    const std::pair<double, const char*> out[] = {{0.0, "0"},
                                                  {-0.0, "-0"},
                                                  {1.5, "1.5"},
                                                  {0.1, "0.1"},
                                                  {1e20, "1E+20"},
                                                  {1e-7, "1E-07"},
                                                  {1700000000.5, "1700000000.5"},
                                                  {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                                  {-std::numeric_limits<double>::infinity(), "-Infinity"}};
    for (auto [v, text] : out) EXPECT_EQ(CPlayerPrefs::DoubleToString(v), text);
    // Blanks around the number and commas between its digits are skipped, and empty text counts as
    // 0. Numbers too large become infinity and those too small become 0, neither counting as an
    // error.
    const std::pair<const char*, double> in[] = {{"", 0},
                                                 {"  1,234.5 ", 1234.5},
                                                 {"-1.5E3", -1500},
                                                 {"+2", 2},
                                                 {"1e400", HUGE_VAL},
                                                 {"Infinity", HUGE_VAL},
                                                 {"1e-400", 0.0},
                                                 {".5", 0.5}};
    for (auto [text, v] : in) EXPECT_EQ(CPlayerPrefs::StringToDouble(text), v) << text;
    for (const char* bad : {"abc", "1.5x", "--1", ",5", "inf", "nan", "0x10", "1 2"}) {
        // The Try form tells bad text from a real zero, and the plain form turns both into 0.
        // "NaN" and "Infinity" are accepted as written out, but not "inf" or "nan".
        EXPECT_EQ(CPlayerPrefs::TryStringToDouble(bad), std::nullopt) << bad;
        EXPECT_EQ(CPlayerPrefs::StringToDouble(bad), 0.0) << bad;
    }
    EXPECT_TRUE(std::isnan(CPlayerPrefs::StringToDouble("NaN")));
}

TEST_F(PrefsTest, MissingSaltSettingsStopEncryptionInsteadOfUsingOtherSalts) {
    Settings::Use(Settings::FromJson("{}", "test settings"));
    // The switches are reset after each change of settings, before the facade is used again, so
    // that it works with the settings now in force.
    CPlayerPrefs::ResetSwitches();
    EXPECT_THROW(CPlayerPrefs::SetInt("k", 1), SettingsError);
    // The failed write must not leave a plain or half-made value behind.
    EXPECT_FALSE(CPlayerPrefs::HasKey("k"));
    CPlayerPrefs::SetDouble("plain", 1.5);  // plain values need no salt
    EXPECT_EQ(CPlayerPrefs::GetDouble("plain"), 1.5);
    // The settings are shared static state, so the real ones are put back. The same ciphertext as
    // in the first test then shows that the right salts are in use again.
    Settings::Use(Settings::Load(Settings::DefaultPath()));
    CPlayerPrefs::ResetSwitches();
    CPlayerPrefs::SetInt("coins", 10);
    EXPECT_EQ(Raw("coins"), "YiyBLCbqA+j2hvd66Gaz4w==");
}

TEST_F(PrefsTest, HasDeleteDeleteAllAndSaveReachTheStore) {
    CPlayerPrefs::SetInt("a", 1);
    CPlayerPrefs::SetString("b", "2");
    EXPECT_TRUE(CPlayerPrefs::HasKey("a"));
    CPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(CPlayerPrefs::HasKey("a"));
    EXPECT_TRUE(CPlayerPrefs::HasKey("b"));
    CPlayerPrefs::DeleteAll();
    EXPECT_EQ(prefs.store().size(), 0u);
    // Compared with the count just before, so saves made earlier do not matter.
    int saves = prefs.store().saveCount();
    CPlayerPrefs::Save();
    EXPECT_EQ(prefs.store().saveCount(), saves + 1);
}

}  // namespace
}  // namespace lumo
