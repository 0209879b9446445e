/*
 * Packs typed values into byte blocks, turns them into Base64 text and keeps that text through
 * CPlayerPrefs. The numeric arrays share SetArray and GetArray, which take the tag, size and byte
 * order of an element from its Layout. Single vectors, rotations and colours travel as short float
 * arrays, so they carry the Float tag rather than their own. Bool and string arrays have their own
 * formats and are packed by hand. The getters with a default use it when the key is absent, not
 * when its data turns out to be corrupt.
 */
#include "progress/CryptoPlayerPrefsX.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Log.h"
#include "platform/Utf16.h"
#include "platform/ValueCipher.h"
#include "progress/CPlayerPrefs.h"

namespace lumo {

namespace {

using Type = CryptoPlayerPrefsX::ArrayType;

// Shifting instead of copying memory keeps the stored order the same on any machine: 0x01020304 is
// appended as 04 03 02 01.
void PutWord(std::string& block, uint32_t w) {
    for (int i = 0; i < 4; ++i) block.push_back(char((w >> (8 * i)) & 0xFF));
}

// Undoes PutWord. The cast to uint8_t comes first because plain char may be signed, and a byte
// such as 0xFF would then spread its sign over the higher bits. The caller must make sure that
// four bytes exist from `at` on.
uint32_t WordAt(const std::string& block, size_t at) {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= uint32_t(uint8_t(block[at + i])) << (8 * i);
    return w;
}

// memcpy moves the bit pattern without breaking the aliasing rules, so 1.0f becomes 0x3F800000 and
// not the integer 1.
uint32_t Bits(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

float Float(uint32_t w) {
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// How each element type becomes 32-bit words and back.
template <class T>
struct Layout;
template <>
struct Layout<float> {
    static constexpr Type tag = Type::Float;
    // In each Layout this must equal the number of words that Write appends and Read consumes,
    // because GetArray steps through the block by it.
    static constexpr int words = 1;
    static void Write(std::string& b, float v) { PutWord(b, Bits(v)); }
    static float Read(const std::string& b, size_t at) { return Float(WordAt(b, at)); }
};
template <>
struct Layout<int32_t> {
    static constexpr Type tag = Type::Int32;
    static constexpr int words = 1;
    // Negative numbers pass through uint32_t as two's complement: -1 is stored as FF FF FF FF, and
    // Read turns it back into -1.
    static void Write(std::string& b, int32_t v) { PutWord(b, uint32_t(v)); }
    static int32_t Read(const std::string& b, size_t at) { return int32_t(WordAt(b, at)); }
};
template <>
struct Layout<glm::vec2> {
    static constexpr Type tag = Type::Vector2;
    static constexpr int words = 2;
    static void Write(std::string& b, glm::vec2 v) {
        for (int i = 0; i < 2; ++i) PutWord(b, Bits(v[i]));
    }
    static glm::vec2 Read(const std::string& b, size_t at) {
        return {Float(WordAt(b, at)), Float(WordAt(b, at + 4))};
    }
};
template <>
struct Layout<glm::vec3> {
    static constexpr Type tag = Type::Vector3;
    static constexpr int words = 3;
    static void Write(std::string& b, glm::vec3 v) {
        for (int i = 0; i < 3; ++i) PutWord(b, Bits(v[i]));
    }
    static glm::vec3 Read(const std::string& b, size_t at) {
        return {Float(WordAt(b, at)), Float(WordAt(b, at + 4)), Float(WordAt(b, at + 8))};
    }
};
template <>
struct Layout<glm::quat> {
    static constexpr Type tag = Type::Quaternion;
    static constexpr int words = 4;
    static void Write(std::string& b, glm::quat q) {
        // Naming the members fixes the stored order whatever order glm keeps them in memory.
        for (float f : {q.x, q.y, q.z, q.w}) PutWord(b, Bits(f));
    }
    static glm::quat Read(const std::string& b, size_t at) {
        // glm takes w first.
        return glm::quat(Float(WordAt(b, at + 12)), Float(WordAt(b, at)), Float(WordAt(b, at + 4)),
                         Float(WordAt(b, at + 8)));
    }
};
template <>
struct Layout<Color> {
    static constexpr Type tag = Type::Color;
    static constexpr int words = 4;
    static void Write(std::string& b, Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) PutWord(b, Bits(f));
    }
    static Color Read(const std::string& b, size_t at) {
        return {Float(WordAt(b, at)), Float(WordAt(b, at + 4)), Float(WordAt(b, at + 8)),
                Float(WordAt(b, at + 12))};
    }
};

void Corrupt(const std::string& key) {
    Log::Error("Corrupt preference file for " + key);
}

// The stored block of a present key; nullopt (and the corrupt message) when it is not Base64.
std::optional<std::string> ReadBlock(const std::string& key) {
    auto block = ValueCipher::Base64Decode(CPlayerPrefs::GetString(key));
    if (!block) Corrupt(key);
    return block;
}

// The Layout for T must exist, or this does not compile. An empty list is refused before anything
// is written, so an earlier value under the key stays.
template <class T>
bool SetArray(const std::string& key, const std::vector<T>& values) {
    using L = Layout<T>;
    if (values.empty()) {
        Log::Error(std::string("The ") + CryptoPlayerPrefsX::Name(L::tag) +
                   " array cannot have 0 entries when setting " + key);
        return false;
    }
    std::string block;
    // One tag byte and then the elements: three ints take 1 + 4 * 1 * 3 = 13 bytes, two vec3 take
    // 1 + 4 * 3 * 2 = 25.
    block.reserve(1 + 4 * L::words * values.size());
    block.push_back(char(L::tag));
    for (const T& v : values) L::Write(block, v);
    CPlayerPrefs::SetString(key, ValueCipher::Base64Encode(block));
    return true;
}

// An empty result can mean an absent key, corrupt data or another type's tag; an absent key is the
// case that logs nothing here.
template <class T>
std::vector<T> GetArray(const std::string& key) {
    using L = Layout<T>;
    if (!CPlayerPrefs::HasKey(key)) return {};
    auto block = ReadBlock(key);
    if (!block) return {};
    constexpr size_t elementBytes = 4 * L::words;
    // The bytes after the tag must form whole elements: with 12 bytes for a vec3, a block of 25
    // holds two and a block of 24 is corrupt. The empty test stands first because size() - 1 would
    // wrap round at 0. A block of just the tag passes and gives an empty list.
    if (block->empty() || (block->size() - 1) % elementBytes) {
        Corrupt(key);
        return {};
    }
    // The length cannot tell types apart: two ints and one vec2 both make 9 bytes, so the tag has
    // to decide.
    if (uint8_t((*block)[0]) != uint8_t(L::tag)) {
        Log::Error(key + " is not a " + CryptoPlayerPrefsX::Name(L::tag) + " array");
        return {};
    }
    std::vector<T> out;
    size_t count = (block->size() - 1) / elementBytes;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(L::Read(*block, 1 + i * elementBytes));
    return out;
}

// The key's presence decides, not the result of get: a present but corrupt key gives get's empty
// list, not the defaults. A negative default size counts as 0, since the cast to size_t would
// otherwise make it huge.
template <class T, class Get>
std::vector<T> GetOrFill(const std::string& key, const T& defaultValue, int defaultSize, Get get) {
    if (CPlayerPrefs::HasKey(key)) return get(key);
    return std::vector<T>(size_t(std::max(defaultSize, 0)), defaultValue);
}

}  // namespace

// The names stand in the order of ArrayType's values, so a new type must take the same place in
// both. A value past the end gives "unknown" instead of reading outside the table.
const char* CryptoPlayerPrefsX::Name(ArrayType type) {
    static const char* names[] = {"Float",   "Int32",   "Bool",       "String",
                                  "Vector2", "Vector3", "Quaternion", "Color"};
    auto i = size_t(type);
    return i < std::size(names) ? names[i] : "unknown";
}

// Stored as a plain int without a tag, so it is not one of the typed blocks.
bool CryptoPlayerPrefsX::SetBool(const std::string& key, bool value) {
    CPlayerPrefs::SetInt(key, value ? 1 : 0);
    return true;
}
// Just a stored 1 counts as true; any other number, 2 included, reads as false.
bool CryptoPlayerPrefsX::GetBool(const std::string& key) {
    return CPlayerPrefs::GetInt(key) == 1;
}
bool CryptoPlayerPrefsX::GetBool(const std::string& key, bool defaultValue) {
    return CPlayerPrefs::HasKey(key) ? GetBool(key) : defaultValue;
}

// The result is a Float array of two, so GetFloatArray can read it too, while GetVector2Array
// refuses it because of the tag.
bool CryptoPlayerPrefsX::SetVector2(const std::string& key, glm::vec2 v) {
    return SetFloatArray(key, {v.x, v.y});
}
// Extra floats are ignored, so a key holding three gives its first two. Fewer than two, or a
// failed read, give the zero vector.
glm::vec2 CryptoPlayerPrefsX::GetVector2(const std::string& key) {
    auto f = GetFloatArray(key);
    return f.size() >= 2 ? glm::vec2(f[0], f[1]) : glm::vec2(0);
}
// With a present but unreadable key the answer is the zero vector, not `d`.
glm::vec2 CryptoPlayerPrefsX::GetVector2(const std::string& key, glm::vec2 d) {
    return CPlayerPrefs::HasKey(key) ? GetVector2(key) : d;
}

bool CryptoPlayerPrefsX::SetVector3(const std::string& key, glm::vec3 v) {
    return SetFloatArray(key, {v.x, v.y, v.z});
}
glm::vec3 CryptoPlayerPrefsX::GetVector3(const std::string& key) {
    auto f = GetFloatArray(key);
    return f.size() >= 3 ? glm::vec3(f[0], f[1], f[2]) : glm::vec3(0);
}
glm::vec3 CryptoPlayerPrefsX::GetVector3(const std::string& key, glm::vec3 d) {
    return CPlayerPrefs::HasKey(key) ? GetVector3(key) : d;
}

bool CryptoPlayerPrefsX::SetQuaternion(const std::string& key, glm::quat q) {
    return SetFloatArray(key, {q.x, q.y, q.z, q.w});
}
glm::quat CryptoPlayerPrefsX::GetQuaternion(const std::string& key) {
    auto f = GetFloatArray(key);
    // The stored order ends with w but this constructor takes it first, hence f[3] in front. The
    // fallback is the identity rotation, which four zeros would not be.
    return f.size() >= 4 ? glm::quat(f[3], f[0], f[1], f[2]) : glm::quat(1, 0, 0, 0);
}
glm::quat CryptoPlayerPrefsX::GetQuaternion(const std::string& key, glm::quat d) {
    return CPlayerPrefs::HasKey(key) ? GetQuaternion(key) : d;
}

bool CryptoPlayerPrefsX::SetColor(const std::string& key, Color c) {
    return SetFloatArray(key, {c.r, c.g, c.b, c.a});
}
Color CryptoPlayerPrefsX::GetColor(const std::string& key) {
    auto f = GetFloatArray(key);
    // A failed read gives 0 in all four channels, alpha included.
    return f.size() >= 4 ? Color{f[0], f[1], f[2], f[3]} : Color{0, 0, 0, 0};
}
Color CryptoPlayerPrefsX::GetColor(const std::string& key, Color d) {
    return CPlayerPrefs::HasKey(key) ? GetColor(key) : d;
}

// The element type is deduced from the vector, and Layout and tag follow from it.
bool CryptoPlayerPrefsX::SetIntArray(const std::string& k, const std::vector<int32_t>& v) {
    return SetArray(k, v);
}
bool CryptoPlayerPrefsX::SetFloatArray(const std::string& k, const std::vector<float>& v) {
    return SetArray(k, v);
}
bool CryptoPlayerPrefsX::SetVector2Array(const std::string& k, const std::vector<glm::vec2>& v) {
    return SetArray(k, v);
}
bool CryptoPlayerPrefsX::SetVector3Array(const std::string& k, const std::vector<glm::vec3>& v) {
    return SetArray(k, v);
}
bool CryptoPlayerPrefsX::SetQuaternionArray(const std::string& k, const std::vector<glm::quat>& v) {
    return SetArray(k, v);
}
bool CryptoPlayerPrefsX::SetColorArray(const std::string& k, const std::vector<Color>& v) {
    return SetArray(k, v);
}

// The element type must be spelt out here, because the key alone gives the compiler nothing to
// deduce it from.
std::vector<int32_t> CryptoPlayerPrefsX::GetIntArray(const std::string& k) {
    return GetArray<int32_t>(k);
}
std::vector<float> CryptoPlayerPrefsX::GetFloatArray(const std::string& k) {
    return GetArray<float>(k);
}
std::vector<glm::vec2> CryptoPlayerPrefsX::GetVector2Array(const std::string& k) {
    return GetArray<glm::vec2>(k);
}
std::vector<glm::vec3> CryptoPlayerPrefsX::GetVector3Array(const std::string& k) {
    return GetArray<glm::vec3>(k);
}
std::vector<glm::quat> CryptoPlayerPrefsX::GetQuaternionArray(const std::string& k) {
    return GetArray<glm::quat>(k);
}
std::vector<Color> CryptoPlayerPrefsX::GetColorArray(const std::string& k) {
    return GetArray<Color>(k);
}

// The lambda selects the overload that takes just a key; the bare name is overloaded and could not
// be passed as an argument.
std::vector<int32_t> CryptoPlayerPrefsX::GetIntArray(const std::string& k, int32_t d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetIntArray(key); });
}
std::vector<float> CryptoPlayerPrefsX::GetFloatArray(const std::string& k, float d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetFloatArray(key); });
}
std::vector<glm::vec2> CryptoPlayerPrefsX::GetVector2Array(const std::string& k, glm::vec2 d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetVector2Array(key); });
}
std::vector<glm::vec3> CryptoPlayerPrefsX::GetVector3Array(const std::string& k, glm::vec3 d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetVector3Array(key); });
}
std::vector<glm::quat> CryptoPlayerPrefsX::GetQuaternionArray(const std::string& k, glm::quat d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetQuaternionArray(key); });
}
std::vector<Color> CryptoPlayerPrefsX::GetColorArray(const std::string& k, Color d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetColorArray(key); });
}

// The count is stored because the bits are padded to whole bytes: without it, 9 values could not
// be told from 16.
bool CryptoPlayerPrefsX::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    if (values.empty()) {
        Log::Error("The bool array cannot have 0 entries when setting " + key);
        return false;
    }
    std::string block;
    block.push_back(char(Type::Bool));
    PutWord(block, uint32_t(values.size()));
    // Tag and count fill the first 5 bytes, then eight bools share a byte, rounded up: 9 values
    // take 5 + 2 = 7 bytes. The zero fill matters because the loop below touches the bits of true
    // values only.
    block.resize(5 + (values.size() + 7) / 8, '\0');
    // Value 10 goes to byte 5 + 1 = 6, bit 2.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i]) block[5 + i / 8] = char(uint8_t(block[5 + i / 8]) | (1u << (i % 8)));
    CPlayerPrefs::SetString(key, ValueCipher::Base64Encode(block));
    return true;
}

std::vector<bool> CryptoPlayerPrefsX::GetBoolArray(const std::string& key) {
    if (!CPlayerPrefs::HasKey(key)) return {};
    auto block = ReadBlock(key);
    if (!block) return {};
    // The shortest block SetBoolArray writes has 6 bytes: tag, count and one byte of bits. This
    // test also keeps WordAt below inside the block.
    if (block->size() < 6) {
        Corrupt(key);
        return {};
    }
    if (uint8_t((*block)[0]) != uint8_t(Type::Bool)) {
        Log::Error(key + " is not a boolean array");
        return {};
    }
    // A stored word of 0x80000000 or more becomes negative here and is then refused.
    int32_t count = int32_t(WordAt(*block, 1));
    // A count the bytes cannot hold would read past the block.
    if (count < 0 || 5 + (size_t(count) + 7) / 8 > block->size()) {
        Corrupt(key);
        return {};
    }
    std::vector<bool> out(static_cast<size_t>(count));
    for (size_t i = 0; i < out.size(); ++i) out[i] = (uint8_t((*block)[5 + i / 8]) >> (i % 8)) & 1;
    return out;
}

std::vector<bool> CryptoPlayerPrefsX::GetBoolArray(const std::string& k, bool d, int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetBoolArray(key); });
}

// Every entry is checked before the one write at the end, so a refused entry leaves the earlier
// value whole. "ab" and "c" give the header bytes 3, 2, 1 and the body "abc".
bool CryptoPlayerPrefsX::SetStringEntries(const std::string& key,
                                          const std::vector<std::optional<std::string>>& values) {
    if (values.empty()) {
        Log::Error("The string array cannot have 0 entries when setting " + key);
        return false;
    }
    std::string header(1, char(Type::String));
    std::u16string joined;
    for (const auto& v : values) {
        if (!v) {
            Log::Error("Can't save null entries in the string array when setting " + key);
            return false;
        }
        std::string why;
        // Lengths count UTF-16 units, not bytes: an accented letter of two UTF-8 bytes can count
        // 1, and a character beyond U+FFFF counts 2.
        auto units = Utf16::FromUtf8(*v, &why);
        if (!units) {
            Log::Error("Strings must be UTF-8 text when setting " + key + ": " + why);
            return false;
        }
        // Each length has a single header byte, which holds at most 255.
        if (units->size() > 255) {
            Log::Error("Strings cannot be longer than 255 characters when setting " + key);
            return false;
        }
        header.push_back(char(units->size()));
        joined += *units;
    }
    // Base64 text contains no '|', so the first bar ends the header even when the strings contain
    // bars themselves.
    CPlayerPrefs::SetString(key, ValueCipher::Base64Encode(header) + "|" + Utf16::ToUtf8(joined));
    return true;
}

// Each string becomes a present entry, so the null check never fires for this form while the other
// checks still apply.
bool CryptoPlayerPrefsX::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    return SetStringEntries(key, std::vector<std::optional<std::string>>(values.begin(), values.end()));
}

std::vector<std::string> CryptoPlayerPrefsX::GetStringArray(const std::string& key) {
    if (!CPlayerPrefs::HasKey(key)) return {};
    std::string text = CPlayerPrefs::GetString(key);
    size_t bar = text.find('|');
    // Padded Base64 comes in groups of four characters, so a header of even one byte puts the bar
    // at index 4 or later.
    if (bar == std::string::npos || bar < 4) {
        Corrupt(key);
        return {};
    }
    auto header = ValueCipher::Base64Decode(std::string_view(text).substr(0, bar));
    // The body goes back to UTF-16 because the header's lengths count those units. It may be
    // empty, as when each stored string is empty.
    auto body = Utf16::FromUtf8(std::string_view(text).substr(bar + 1));
    if (!header || header->empty() || !body) {
        Corrupt(key);
        return {};
    }
    if (uint8_t((*header)[0]) != uint8_t(Type::String)) {
        Log::Error(key + " is not a string array");
        return {};
    }
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t i = 1; i < header->size(); ++i) {
        size_t len = uint8_t((*header)[i]);
        // Lengths 2 and 1 over "abc" cut out "ab" and then "c". A header asking for more than the
        // body holds also discards the strings already read.
        if (at + len > body->size()) {
            Corrupt(key);
            return {};
        }
        out.push_back(Utf16::ToUtf8(std::u16string_view(*body).substr(at, len)));
        at += len;
    }
    return out;
}

std::vector<std::string> CryptoPlayerPrefsX::GetStringArray(const std::string& k, const std::string& d,
                                                            int n) {
    return GetOrFill(k, d, n, [](auto& key) { return GetStringArray(key); });
}

// An absent key or text that does not decode is passed over without a message, unlike in the
// getters.
void CryptoPlayerPrefsX::ShowArrayType(const std::string& key) {
    if (!CPlayerPrefs::HasKey(key)) return;
    std::string text = CPlayerPrefs::GetString(key);
    // A string array keeps its typed header before the '|'.
    size_t bar = text.find('|');
    auto block = ValueCipher::Base64Decode(bar == std::string::npos ? text : text.substr(0, bar));
    if (!block || block->empty()) return;
    auto tag = uint8_t((*block)[0]);
    // Tags 0 to 7 have names; a higher one is shown as its number.
    std::string name = tag < 8 ? Name(ArrayType(tag)) : std::to_string(tag);
    Log::Info(key + " is a " + name + " array");
}

}  // namespace lumo
