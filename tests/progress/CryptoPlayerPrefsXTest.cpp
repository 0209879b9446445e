/*
 * Checks that typed arrays and single values survive being stored as text preferences, and fixes
 * the exact layout of that text. Numeric and bool arrays become a Base64 block that opens with a
 * type tag; string arrays become a Base64 header of tag and lengths, a bar, and the joined text.
 * Setters refuse bad input with a log message and store nothing, while getters answer corrupt or
 * mistyped data with an empty array and a message. The tests go through the scoped preferences and
 * their log, which table tests clear before each case so that messages can be counted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ValueCipher.h"
#include "progress/CryptoPlayerPrefsX.h"
#include "support/ScopedPrefs.h"

namespace lumo {
namespace {

using X = CryptoPlayerPrefsX;

class PrefsXTest : public testing::Test {
protected:
    test::ScopedPrefs prefs;
    // The decoded block behind a key, as bytes.
    std::string Block(const std::string& key) {
        // Suits only keys whose whole value is Base64. A string array has a bar and plain text
        // after its header, so its test compares the raw value instead. If decoding gives no
        // result, value() throws and the test fails.
        return ValueCipher::Base64Decode(CPlayerPrefs::GetString(key)).value();
    }
    void StoreBlock(const std::string& key, const std::string& bytes) {
        CPlayerPrefs::SetString(key, ValueCipher::Base64Encode(bytes));
    }
};

// Compares without a tolerance, because stored floats are copied and not recalculated, so they
// must come back exactly.
bool Same(const glm::quat& a, const glm::quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

TEST_F(PrefsXTest, EveryArrayKindRoundTrips) {
    std::vector<int32_t> ints = {0, -1, 7, INT32_MIN, INT32_MAX};
    std::vector<float> floats = {0.f, -0.f, 1.5f, -1e-30f, 3.4e38f};
    std::vector<glm::vec2> v2 = {{1, 2}, {-3.5f, 4}};
    std::vector<glm::vec3> v3 = {{1, 2, 3}, {0, -0.25f, 9}};
    // The glm constructor takes w first, so the first quaternion has w 0.5 and the second is the
    // identity.
    std::vector<glm::quat> q = {glm::quat(0.5f, 0.1f, 0.2f, 0.3f), glm::quat(1, 0, 0, 0)};
    std::vector<Color> colors = {{0.1f, 0.2f, 0.3f, 0.4f}, Color::White()};
    // A bar inside an entry must not be taken for the one after the header; Base64 has no bar, so
    // the first one found is the separator. The run of 255 characters is the longest entry
    // allowed.
    std::vector<std::string> strings = {"", "a", "pipe|inside", "🎯 astral", std::string(255, 'x'), "Tiếng"};
    ASSERT_TRUE(X::SetIntArray("i", ints));
    ASSERT_TRUE(X::SetFloatArray("f", floats));
    ASSERT_TRUE(X::SetVector2Array("v2", v2));
    ASSERT_TRUE(X::SetVector3Array("v3", v3));
    ASSERT_TRUE(X::SetQuaternionArray("q", q));
    ASSERT_TRUE(X::SetColorArray("c", colors));
    ASSERT_TRUE(X::SetStringArray("s", strings));
    EXPECT_EQ(X::GetIntArray("i"), ints);
    EXPECT_EQ(X::GetFloatArray("f"), floats);
    EXPECT_EQ(X::GetVector2Array("v2"), v2);
    EXPECT_EQ(X::GetVector3Array("v3"), v3);
    auto qq = X::GetQuaternionArray("q");
    // Stops here on a wrong size, since the next line indexes both elements.
    ASSERT_EQ(qq.size(), 2u);
    EXPECT_TRUE(Same(qq[0], q[0]) && Same(qq[1], q[1]));
    EXPECT_EQ(X::GetColorArray("c"), colors);
    EXPECT_EQ(X::GetStringArray("s"), strings);
    // The sizes lie around byte edges: 1, 7 and 8 bools fit in one byte, 9 need two and 17 need
    // three.
    for (size_t n : {1, 7, 8, 9, 17}) {
        std::vector<bool> bits(n);
        // Sets every third bit, starting at a place that depends on n. For n = 9 these are bits 0,
        // 3 and 6; for n = 8 they are bits 1, 4 and 7.
        for (size_t i = 0; i < n; ++i) bits[i] = (i * 7 + n) % 3 == 0;
        ASSERT_TRUE(X::SetBoolArray("b", bits));
        EXPECT_EQ(X::GetBoolArray("b"), bits) << n;
    }
    EXPECT_TRUE(prefs.log.empty());
}

TEST_F(PrefsXTest, SingleValuesRoundTripAndFallBack) {
    ASSERT_TRUE(X::SetVector2("v2", {1, -2}));
    ASSERT_TRUE(X::SetVector3("v3", {1, 2, 3}));
    ASSERT_TRUE(X::SetQuaternion("q", glm::quat(0.7f, 0.1f, 0.2f, 0.3f)));
    ASSERT_TRUE(X::SetColor("c", {0.25f, 0.5f, 0.75f, 1}));
    ASSERT_TRUE(X::SetBool("b", true));
    EXPECT_EQ(X::GetVector2("v2"), glm::vec2(1, -2));
    EXPECT_EQ(X::GetVector3("v3"), glm::vec3(1, 2, 3));
    EXPECT_TRUE(Same(X::GetQuaternion("q"), glm::quat(0.7f, 0.1f, 0.2f, 0.3f)));
    EXPECT_EQ(X::GetColor("c"), (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(X::GetBool("b"));
    // A single bool is kept as a plain int preference, not as a tagged block like a bool array.
    EXPECT_EQ(CPlayerPrefs::GetInt("b"), 1);
    // A quaternion is stored x, y, z, w.
    EXPECT_EQ(X::GetFloatArray("q"), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.7f}));

    // Absent: zero, identity, clear; the two-argument forms give their default.
    EXPECT_EQ(X::GetVector2("none"), glm::vec2(0));
    EXPECT_EQ(X::GetVector3("none"), glm::vec3(0));
    EXPECT_TRUE(Same(X::GetQuaternion("none"), glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(X::GetColor("none"), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(X::GetBool("none"));
    EXPECT_EQ(X::GetVector2("none", {5, 6}), glm::vec2(5, 6));
    EXPECT_EQ(X::GetVector3("none", {5, 6, 7}), glm::vec3(5, 6, 7));
    EXPECT_TRUE(Same(X::GetQuaternion("none", glm::quat(0, 1, 0, 0)), glm::quat(0, 1, 0, 0)));
    EXPECT_EQ(X::GetColor("none", Color::White()), Color::White());
    EXPECT_TRUE(X::GetBool("none", true));
    // Too short a stored array gives the zero value, not the default.
    ASSERT_TRUE(X::SetFloatArray("short", {1}));
    // The default stands in only for a missing key. This key exists but holds one float where a
    // vector needs two, so {5, 6} is not used.
    EXPECT_EQ(X::GetVector2("short", {5, 6}), glm::vec2(0));
    EXPECT_TRUE(Same(X::GetQuaternion("short", glm::quat(0, 1, 0, 0)), glm::quat(1, 0, 0, 0)));
}

// Pins the stored bytes, since a changed layout would make preferences already saved unreadable
// even if the round trips still passed. The expected strings are built with an explicit length
// because they contain NUL bytes.
TEST_F(PrefsXTest, BlocksHaveTheDocumentedBytes) {
    X::SetIntArray("i", {1, -2});
    // Tag 1, then four bytes for each int, lowest byte first: 1 is 01 00 00 00 and -2 is FE FF FF
    // FF. There is no count, as the length gives it: (9 - 1) / 4 = 2.
    EXPECT_EQ(Block("i"), std::string("\x01\x01\0\0\0\xFE\xFF\xFF\xFF", 9));
    X::SetFloatArray("f", {1.0f});
    // Tag 0, then 1.0f, whose bits are 0x3F800000, again lowest byte first.
    EXPECT_EQ(Block("f"), std::string("\x00\x00\x00\x80\x3F", 5));
    X::SetVector2Array("v", {{1.0f, -2.0f}});
    EXPECT_EQ(Block("v"), std::string("\x04\x00\x00\x80\x3F\x00\x00\x00\xC0", 9));
    X::SetColorArray("c", {{0, 0, 0, 1}});
    // Tag 7 and four floats make 17 bytes; the only one that is not zero comes last, so alpha is
    // stored at the end.
    EXPECT_EQ(Block("c"), std::string("\x07\0\0\0\0\0\0\0\0\0\0\0\0\x00\x00\x80\x3F", 17));
    // Nine bools: count 9, bits lowest first: t f t f f f f f | t
    X::SetBoolArray("b", {true, false, true, false, false, false, false, false, true});
    // Tag 2, then the count 9 as a four-byte int. True at positions 0 and 2 gives 1 + 4 = 5 in the
    // first byte, and the ninth bool is the lowest bit of the second. The count is needed because
    // two bytes could hold anything from 9 to 16 bools.
    EXPECT_EQ(Block("b"), std::string("\x02\x09\0\0\0\x05\x01", 7));
    // Lengths count UTF-16 units: the astral character is two.
    X::SetStringArray("s", {"ab", "🎯", ""});
    // Tag 3, then one length byte per entry: 2, 2 and 0. The texts follow the bar with nothing
    // between them, so an empty entry shows only as its zero length.
    EXPECT_EQ(CPlayerPrefs::GetString("s"),
              ValueCipher::Base64Encode(std::string("\x03\x02\x02\x00", 4)) + "|ab🎯");
}

TEST_F(PrefsXTest, BadInputIsRefusedWithItsMessageAndStoresNothing) {
    struct Case {
        const char* name;
        std::function<bool()> set;
        std::string message;
    };
    const std::string astral = "🎯";
    std::string u255, u256;
    // Each of these characters takes two UTF-16 units, so the loop makes 254. One more gives 256,
    // just over the limit, while adding "x" gives 255, just inside it. u256 has to be built before
    // the "x" is added. u255 is 509 bytes long, so its acceptance below shows that the limit does
    // not count bytes.
    for (int i = 0; i < 127; ++i) u255 += astral;
    u256 = u255 + astral;
    u255 += "x";
    const Case cases[] = {
        {"ints", [] { return X::SetIntArray("k", {}); },
         "The Int32 array cannot have 0 entries when setting k"},
        {"floats", [] { return X::SetFloatArray("k", {}); },
         "The Float array cannot have 0 entries when setting k"},
        {"vector2", [] { return X::SetVector2Array("k", {}); },
         "The Vector2 array cannot have 0 entries when setting k"},
        {"vector3", [] { return X::SetVector3Array("k", {}); },
         "The Vector3 array cannot have 0 entries when setting k"},
        {"quaternions", [] { return X::SetQuaternionArray("k", {}); },
         "The Quaternion array cannot have 0 entries when setting k"},
        {"colors", [] { return X::SetColorArray("k", {}); },
         "The Color array cannot have 0 entries when setting k"},
        {"bools", [] { return X::SetBoolArray("k", {}); },
         "The bool array cannot have 0 entries when setting k"},
        {"strings", [] { return X::SetStringArray("k", std::vector<std::string>{}); },
         "The string array cannot have 0 entries when setting k"},
        {"null entry",
         [] {
             // The optional element type is what allows a missing entry to be passed at all, as
             // distinct from an empty string.
             return X::SetStringArray("k", std::vector<std::optional<std::string>>{"a", std::nullopt});
         },
         "Can't save null entries in the string array when setting k"},
        {"256 characters",
         [] {
             // The valid first entry shows that one bad entry refuses the whole array.
             return X::SetStringArray("k", {"ok", std::string(256, 'x')});
         },
         "Strings cannot be longer than 255 characters when setting k"},
        {"256 UTF-16 units", [&] { return X::SetStringArray("k", {u256}); },
         "Strings cannot be longer than 255 characters when setting k"},
        {"not UTF-8", [] { return X::SetStringArray("k", {"\xFF"}); },
         "Strings must be UTF-8 text when setting k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.log.clear();
        EXPECT_FALSE(c.set());
        EXPECT_EQ(prefs.LogLines(c.message), 1);
        // Holds only while nothing has stored "k", which is why the accepted write comes after the
        // loop.
        EXPECT_FALSE(CPlayerPrefs::HasKey("k"));
    }
    ASSERT_TRUE(X::SetStringArray("k", {std::string(255, 'x'), u255}));
    EXPECT_EQ(X::GetStringArray("k"), (std::vector<std::string>{std::string(255, 'x'), u255}));
}

TEST_F(PrefsXTest, CorruptOrMistypedDataReadsEmptyWithItsMessage) {
    // Tag 3 with lengths 2 and 3, so this header needs exactly five UTF-16 units of text after its
    // bar.
    std::string goodHeader = ValueCipher::Base64Encode(std::string("\x03\x02\x03", 3));
    struct Case {
        const char* name;
        std::string stored;  // the text CPlayerPrefs holds under "k"
        // Returns only the size, so that getters with different element types fit in one table.
        std::function<size_t()> get;
        std::string message;
    };
    auto b64 = [](std::string bytes) { return ValueCipher::Base64Encode(bytes); };
    auto ints = [] { return X::GetIntArray("k").size(); };
    auto v3 = [] { return X::GetVector3Array("k").size(); };
    auto bools = [] { return X::GetBoolArray("k").size(); };
    auto strings = [] { return X::GetStringArray("k").size(); };
    // Where the type is at fault, the length is right for the type asked for, so only the tag can
    // cause the refusal: the vector2 block has 12 bytes after its tag, exactly one Vector3. The
    // bool count 0x40 claims 64 bools from a single byte, and four FF bytes read as -1. In the
    // last case "ab🎯" is six bytes but only four units, so a check that counted bytes would let it
    // through where five are needed.
    const Case cases[] = {
        {"int block of 6 bytes", b64(std::string("\x01\x01\0\0\0\x02", 6)), ints,
         "Corrupt preference file for k"},
        {"empty block", "", ints, "Corrupt preference file for k"},
        {"not Base64", "@@@@", ints, "Corrupt preference file for k"},
        {"float block read as ints", b64(std::string("\x00\x01\0\0\0", 5)), ints, "k is not a Int32 array"},
        {"vector3 of 8 bytes", b64(std::string(1, '\x05') + std::string(8, '\0')), v3,
         "Corrupt preference file for k"},
        {"vector2 block read as vector3", b64(std::string(1, '\x04') + std::string(12, '\0')), v3,
         "k is not a Vector3 array"},
        {"bool block of 5 bytes", b64(std::string("\x02\x01\0\0\0", 5)), bools,
         "Corrupt preference file for k"},
        {"int block read as bools", b64(std::string("\x01\x01\0\0\0\x01", 6)), bools,
         "k is not a boolean array"},
        {"bool count past the block", b64(std::string("\x02\x40\0\0\0\x01", 6)), bools,
         "Corrupt preference file for k"},
        {"negative bool count", b64(std::string("\x02\xFF\xFF\xFF\xFF\x01", 6)), bools,
         "Corrupt preference file for k"},
        {"no bar", goodHeader + "abcde", strings, "Corrupt preference file for k"},
        {"bar too early", "AAA|abcde", strings, "Corrupt preference file for k"},
        {"header not Base64", "@@@@|abcde", strings, "Corrupt preference file for k"},
        {"int header on strings", b64(std::string("\x01\x02\x03", 3)) + "|abcde", strings,
         "k is not a string array"},
        {"cut short", goodHeader + "|abcd", strings, "Corrupt preference file for k"},
        {"cut short in UTF-16 units", goodHeader + "|ab🎯", strings, "Corrupt preference file for k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.log.clear();
        CPlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(c.get(), 0u);
        EXPECT_EQ(prefs.LogLines(c.message), 1);
    }
    // The same header with enough text reads; a key that was never written is simply empty.
    CPlayerPrefs::SetString("k", goodHeader + "|abcde");
    // The lengths in the header cut the text: two units give "ab" and the next three "cde".
    EXPECT_EQ(X::GetStringArray("k"), (std::vector<std::string>{"ab", "cde"}));
    prefs.log.clear();
    EXPECT_TRUE(X::GetIntArray("never").empty());
    EXPECT_TRUE(X::GetStringArray("never").empty());
    // A missing key is an ordinary state and logs nothing, unlike a corrupt one.
    EXPECT_TRUE(prefs.log.empty());
}

TEST_F(PrefsXTest, DefaultSizedGettersFillOnlyWhenTheKeyIsAbsent) {
    // The second argument is the fill value and the third the number of elements, so this gives
    // four threes and not three fours.
    EXPECT_EQ(X::GetIntArray("none", 3, 4), (std::vector<int32_t>{3, 3, 3, 3}));
    EXPECT_EQ(X::GetFloatArray("none", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(X::GetVector2Array("none", {1, 2}, 1), (std::vector<glm::vec2>{{1, 2}}));
    EXPECT_EQ(X::GetVector3Array("none", {1, 2, 3}, 2).size(), 2u);
    EXPECT_EQ(X::GetQuaternionArray("none", glm::quat(1, 0, 0, 0), 3).size(), 3u);
    EXPECT_EQ(X::GetColorArray("none", Color::Black(), 1), (std::vector<Color>{Color::Black()}));
    EXPECT_EQ(X::GetBoolArray("none", true, 3), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(X::GetStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
    // A negative size must give an empty array; converted to an unsigned size it would ask for a
    // huge one.
    EXPECT_TRUE(X::GetIntArray("none", 3, -1).empty());
    X::SetIntArray("some", {9});
    // The stored array comes back as it is, with one element; the requested size of 4 does not pad
    // it.
    EXPECT_EQ(X::GetIntArray("some", 3, 4), (std::vector<int32_t>{9}));
    CPlayerPrefs::SetString("bad", "@@@@");
    EXPECT_TRUE(X::GetIntArray("bad", 3, 4).empty());  // present but corrupt: empty, not the default
}

TEST_F(PrefsXTest, ShowArrayTypeNamesTheStoredTag) {
    X::SetVector3Array("v", {{1, 2, 3}});
    X::SetStringArray("s", {"a"});
    X::SetBoolArray("b", {true});
    X::ShowArrayType("v");
    X::ShowArrayType("s");
    X::ShowArrayType("b");
    X::ShowArrayType("none");
    // Compares the whole log, so order and count matter: four calls give three lines, as the
    // missing key prints nothing. It also relies on the setters above logging nothing when they
    // succeed.
    EXPECT_EQ(prefs.log,
              (std::vector<std::string>{"v is a Vector3 array", "s is a String array", "b is a Bool array"}));
}

}  // namespace
}  // namespace lumo
