#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// UTF-8 <-> UTF-16 for values that are stored as UTF-16. A lone surrogate is a legal UTF-16 code
// unit, so it is written and accepted in its three-byte form (ED A0..BF xx); every other
// malformed UTF-8 is refused with the reason, never replaced, so no text changes on the way.
class Utf16 {
public:
    Utf16() = delete;

    // nullopt (and *error set) for malformed UTF-8, including a surrogate pair spelt as two
    // three-byte forms, which could not come back as the same bytes.
    static std::optional<std::u16string> FromUtf8(std::string_view text, std::string* error = nullptr);
    static std::string ToUtf8(std::u16string_view text);

    // Little-endian bytes, no byte-order mark; FromBytesLE refuses an odd byte count.
    static std::string ToBytesLE(std::u16string_view text);
    static std::optional<std::u16string> FromBytesLE(std::string_view bytes);
};

}  // namespace lumo
