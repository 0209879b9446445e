/*
 * Converts text between UTF-8, UTF-16 units and little-endian bytes. FromUtf8 decodes one sequence
 * at a time and stops at the first fault, naming its byte and offset; ToUtf8 joins proper
 * surrogate pairs and writes an unpaired one as three bytes. Because ToUtf8 never writes a pair as
 * two three-byte forms, FromUtf8 takes back whatever it produces. The byte functions only split
 * and join units and do not look at surrogates.
 */
#include "platform/Utf16.h"

#include <cstdint>

namespace lumo {

namespace {
bool IsHigh(uint32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(uint32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::string Hex(uint8_t b) {
    const char* d = "0123456789ABCDEF";
    return std::string("0x") + d[b >> 4] + d[b & 15];
}
}  // namespace

std::optional<std::u16string> Utf16::FromUtf8(std::string_view s, std::string* error) {
    std::u16string out;
    out.reserve(s.size());
    auto fail = [&](size_t at, const char* why) -> std::optional<std::u16string> {
        if (error)
            *error =
                std::string(why) + " (byte " + Hex(uint8_t(s[at])) + " at offset " + std::to_string(at) + ")";
        return std::nullopt;
    };
    bool lastWasLoneHigh = false;  // the previous unit came from a three-byte high surrogate
    for (size_t i = 0; i < s.size();) {
        uint8_t b = uint8_t(s[i]);
        if (b < 0x80) {
            out.push_back(char16_t(b));
            ++i;
            lastWasLoneHigh = false;
            continue;
        }
        int len;
        uint32_t c, min;
        // The lead byte gives the length, the top bits of the value and the smallest value that
        // needs that length. 80..BF and F8..FF match none of the three.
        if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07, min = 0x10000;
        } else {
            return fail(i, "not UTF-8: unexpected byte");
        }
        if (i + len > s.size()) return fail(i, "not UTF-8: sequence cut short");
        for (int k = 1; k < len; ++k) {
            uint8_t cb = uint8_t(s[i + k]);
            if ((cb & 0xC0) != 0x80) return fail(i + k, "not UTF-8: missing continuation byte");
            c = (c << 6) | (cb & 0x3F);
        }
        // C0 80 decodes to 0, which fits in one byte, so it is refused here.
        if (c < min) return fail(i, "not UTF-8: overlong form");
        if (c > 0x10FFFF) return fail(i, "not UTF-8: beyond U+10FFFF");
        if (IsLow(c) && lastWasLoneHigh) return fail(i, "surrogate pair written as two three-byte forms");
        if (c >= 0x10000) {
            // U+1F600 leaves F600: the upper ten bits give D83D, the lower ten DE00.
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
        // The length test matters because c was reduced above: U+1D800 leaves D800, which looks
        // like a high surrogate though a whole pair was written.
        lastWasLoneHigh = IsHigh(c) && len == 3;
        i += len;
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (IsHigh(c) && i + 1 < s.size() && IsLow(s[i + 1])) {
            // The reverse of the split in FromUtf8: D83D DE00 gives 10000 + F400 + 200 = 1F600
            // (hex).
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Unpaired surrogates come here too: D800 becomes ED A0 80.
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Utf16::ToBytesLE(std::u16string_view s) {
    std::string out(s.size() * 2, '\0');
    for (size_t i = 0; i < s.size(); ++i) {
        // 20AC is stored as AC 20 whatever the machine's own byte order.
        out[2 * i] = char(s[i] & 0xFF);
        out[2 * i + 1] = char(s[i] >> 8);
    }
    return out;
}

std::optional<std::u16string> Utf16::FromBytesLE(std::string_view b) {
    if (b.size() % 2) return std::nullopt;
    // The casts through uint8_t below keep a byte above 7F from being sign-extended over the other
    // half.
    std::u16string out(b.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(uint8_t(b[2 * i]) | (uint16_t(uint8_t(b[2 * i + 1])) << 8));
    return out;
}

}  // namespace lumo
