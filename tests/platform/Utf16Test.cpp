/*
 * Converts text between UTF-8, UTF-16 units and little-endian bytes and checks that nothing is
 * lost or quietly repaired. The accepted texts go through both directions and must come back
 * identical, which is why lone surrogates are kept in a three-byte form. The refused ones must
 * give a reason.
 */
#include <gtest/gtest.h>

#include "platform/Utf16.h"

namespace lumo {
namespace {

TEST(Utf16, ConvertsEveryPlaneAndLoneSurrogatesBothWays) {
    struct Case {
        std::string utf8;
        std::u16string units;
    };
    // Texts with a zero byte need an explicit length, as a plain literal would end at the zero.
    // The surrogate rows use the three-byte pattern: ED A0 80 stands for the unit D800.
    const Case cases[] = {
        {"", u""},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xBC", u"\u00FC"},                                       // two bytes
        {"\xE2\x82\xAC", u"\u20AC"},                                   // three bytes
        {"\xF0\x9F\x8E\xAF", u"\U0001F3AF"},                           // astral: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                           // the last code point
        {"\xED\xA0\x80x", std::u16string{0xD800, u'x'}},               // lone high surrogate
        {"\xED\xBF\xBF", std::u16string{0xDFFF}},                      // lone low surrogate
        {"\xED\xB0\x80\xED\xA0\x80", std::u16string{0xDC00, 0xD800}},  // low then high: no pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        auto units = Utf16::FromUtf8(c.utf8);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(*units, c.units);
        EXPECT_EQ(Utf16::ToUtf8(c.units), c.utf8);
        auto back = Utf16::FromBytesLE(Utf16::ToBytesLE(c.units));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.units);
    }
    // The low byte comes first: 0x0041 becomes 41 00 and 0x20AC becomes AC 20.
    EXPECT_EQ(Utf16::ToBytesLE(u"A\u20AC"), std::string("A\0\xAC\x20", 4));
}

TEST(Utf16, RefusesMalformedTextWithTheOffendingByte) {
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // The offset counts from zero, so the bad byte after "ok" is at 2. C0 80 would be a two-byte
    // zero, and F4 90 80 80 would be 0x110000, one past the last code point.
    const Case cases[] = {
        {"ok\xFF", "unexpected byte (byte 0xFF at offset 2)"},
        {"\x80", "unexpected byte"},
        {"\xC3", "cut short"},
        {"\xE2\x82", "cut short"},
        {"\xC3x", "missing continuation"},
        {"\xC0\x80", "overlong"},
        {"\xE0\x80\xAF", "overlong"},
        {"\xF4\x90\x80\x80", "beyond U+10FFFF"},
        // A pair in two three-byte forms would come back as one four-byte form.
        {"\xED\xA0\xBD\xED\xBC\xAF", "surrogate pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::string why;
        EXPECT_FALSE(Utf16::FromUtf8(c.bytes, &why).has_value());
        // The reason needs to be only a part of the message, so most rows leave out the byte and
        // its offset.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // A unit takes two bytes, so three bytes leave half a unit over.
    EXPECT_FALSE(Utf16::FromBytesLE("abc").has_value());
}

}  // namespace
}  // namespace lumo
