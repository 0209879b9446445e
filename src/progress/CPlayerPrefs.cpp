/*
 * Turns typed values into the text or integers kept in the preference store, and back. A write
 * applies the XOR step if it is on, then encryption if that is on, and clears the key's logged
 * mark; a read undoes the two in the opposite order and falls back to the default when a step
 * fails. Floats and longs travel as text through the string path, booleans through the integer
 * path, and doubles go to the store directly. The switches, salt, cipher and caches sit in one
 * shared state that is filled on demand.
 */
#include "progress/CPlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/Utf16.h"
#include "platform/ValueCipher.h"

namespace lumo {

namespace {

struct State {
    bool useRijndael = true;
    bool useXor = false;
    std::optional<int32_t> salt;  // read from the settings on first use
    std::unique_ptr<ValueCipher> cipher;
    std::unordered_map<std::string, int32_t> xorOperands;
    // The salt is kept beside the password so that a lookup after setSalt sees the difference and
    // builds the password again.
    std::unordered_map<std::string, std::pair<int32_t, std::string>>
        passwords;                             // stored key -> (salt, password)
    std::unordered_set<std::string> reported;  // unreadable keys already logged
};

// Built on the first call, so it does not depend on the order in which other static objects are
// initialized.
State& S() {
    static State s;
    return s;
}

PreferenceStore& Store() {
    return PreferenceStore::Current();
}

// The settings are read on the first encrypted access, not at start-up, so a missing or malformed
// salt throws from that read or write. setSalt leaves this object in place, because the value salt
// enters through the password instead.
ValueCipher& Cipher() {
    State& s = S();
    if (!s.cipher) {
        const Settings& settings = Settings::Current();
        std::string hex = settings.RequireString("prefs.cipher_salt");
        auto salt = ValueCipher::FromHex(hex);
        if (!salt || salt->empty())
            throw SettingsError("setting prefs.cipher_salt in " + settings.origin() + " is not hex bytes");
        s.cipher = std::make_unique<ValueCipher>(*salt);
    }
    return *s.cipher;
}

// insert reports whether the key was new, so repeated reads of the same bad value log once, until
// Forget or DeleteAll clears the mark.
void Report(const std::string& key, const std::string& why) {
    if (S().reported.insert(key).second)
        Log::Warn("The stored value of \"" + key + "\" cannot be read (" + why +
                  "); the default is used until the key is written again.");
}

void Forget(const std::string& key) {
    S().reported.erase(key);
}

// The key serves just to name the culprit in the exception; the reason comes from the UTF-8
// decoder.
std::u16string Units(const std::string& key, const std::string& text) {
    std::string why;
    auto units = Utf16::FromUtf8(text, &why);
    if (!units)
        throw std::invalid_argument("CPlayerPrefs: the value for \"" + key + "\" cannot be stored: " + why);
    return *std::move(units);
}

// Widens char by char, which is right for ASCII alone; the caller passes the digits and sign from
// std::to_string.
std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The password depends on the stored key, so the same text under two keys encrypts differently,
// and a value copied to another key name does not decrypt there as it did before.
std::string EncryptUnits(const std::string& storedKey, std::u16string_view units) {
    return Cipher().Encrypt(CPlayerPrefs::getEncryptionPassword(storedKey), Utf16::ToBytesLE(units));
}

// The decrypted UTF-16 of a present key; nullopt (reported) when it cannot be decoded.
std::optional<std::u16string> DecryptUnits(const std::string& key, const std::string& storedKey) {
    const PreferenceStore::Value* v = Store().Find(storedKey);
    // An absent key is a normal case and is not logged, unlike the failures below.
    if (!v) return std::nullopt;
    auto* text = std::get_if<std::string>(v);
    if (!text) {
        Report(key, "not a string");
        return std::nullopt;
    }
    std::string why;
    auto plain = Cipher().Decrypt(CPlayerPrefs::getEncryptionPassword(storedKey), *text, &why);
    if (!plain) {
        Report(key, why);
        return std::nullopt;
    }
    auto units = Utf16::FromBytesLE(*plain);
    if (!units) Report(key, "odd number of UTF-16 bytes");
    return units;
}

// Forward adds and then XORs; backward XORs and then subtracts, so the order must stay mirrored.
// With x = 3 the plus operand is 2: 'A' (65) becomes 67 ^ 3 = 64, and back 64 ^ 3 = 67, minus 2 is
// 65. Sums wrap at 16 bits in both directions.
void XorUnits(std::u16string& units, int32_t x, bool forward) {
    uint32_t ux = uint32_t(x), plus = uint32_t(CPlayerPrefs::computePlusOperand(x));
    for (char16_t& c : units)
        c = forward ? char16_t(((c + plus) ^ ux) & 0xFFFF) : char16_t(((c ^ ux) - plus) & 0xFFFF);
}

std::string_view Trim(std::string_view t) {
    const char* ws = " \t\n\r\v\f";
    size_t a = t.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    return t.substr(a, t.find_last_not_of(ws) - a + 1);
}

// from_chars accepts no leading '+', so one is dropped first. It must also consume the whole text,
// so "12a" fails, as does a number beyond int64 or outside min and max.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
    std::string_view t = Trim(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+' || (t[0] == '-' && t.size() == 1)) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || v < min || v > max) return std::nullopt;
    return v;
}

// A number as the invariant culture writes it: white space, a sign, digits with ',' group
// separators before the point, a fraction, an exponent, or "NaN" / "Infinity".
template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (t == "Infinity")
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    std::string clean;
    bool inIntegerPart = true, anyDigit = false;
    for (char c : t) {
        // Group marks are dropped without checking their spacing: "1,234.5" and "12,34.5" both
        // become "1234.5". A comma before the first digit or after the point reaches the test
        // below and is refused.
        if (c == ',' && inIntegerPart && anyDigit) continue;
        if (c == '.' || c == 'e' || c == 'E') inIntegerPart = false;
        if (c >= '0' && c <= '9') anyDigit = true;
        // from_chars would take "inf" and "nan" spelt other ways; only digits and their marks pass.
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
        clean.push_back(c);
    }
    // The sign was taken off above, so a second one, as in "--5", is an error.
    if (clean.empty() || clean[0] == '+' || clean[0] == '-') return std::nullopt;
    T v{};
    auto [end, ec] =
        std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
    // An out-of-range number still moves `end` past its text, so this test catches leftovers such
    // as the second point in "1.2.3" before the range is looked at.
    if (end != clean.data() + clean.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the runtime's parser does.
        bool huge =
            clean.find_first_of("eE") == std::string::npos || clean[clean.find_first_of("eE") + 1] != '-';
        // "1e400" as a double has no '-' after the exponent mark and becomes infinity; "1e-400"
        // has one and becomes zero.
        v = huge ? std::numeric_limits<T>::infinity() : T(0);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

// The special names match what ParseFloating accepts, so each result can be read back. to_chars
// without a precision gives the shortest exact form, and its "1e+20" becomes "1E+20".
template <class T>
std::string FloatingText(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Tells a missing or unreadable value apart from a stored one, which lets GetInt and GetBool apply
// their own defaults. `out` is written on success alone.
bool TryGetInt(const std::string& key, int32_t* out) {
    std::string storedKey = CPlayerPrefs::hashedKey(key);
    const PreferenceStore::Value* v = Store().Find(storedKey);
    if (!v) return false;
    State& s = S();
    int32_t value;
    if (s.useRijndael) {
        auto units = DecryptUnits(key, storedKey);
        if (!units) return false;
        std::string text = Utf16::ToUtf8(*units);
        auto parsed = ParseInteger(text, INT32_MIN, INT32_MAX);
        if (!parsed) {
            Report(key, "not an integer");
            return false;
        }
        value = int32_t(*parsed);
    } else if (auto* i = std::get_if<int32_t>(v)) {
        value = *i;
    } else {
        Report(key, "not an integer");
        return false;
    }
    if (s.useXor) {
        int32_t x = CPlayerPrefs::computeXorOperand(key, storedKey);
        // Undoes SetInt: XOR first, then subtract. Unsigned arithmetic makes overflow wrap instead
        // of being undefined.
        value = int32_t((uint32_t(value) ^ uint32_t(x)) - uint32_t(CPlayerPrefs::computePlusOperand(x)));
    }
    *out = value;
    return true;
}

}  // namespace

bool CPlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(hashedKey(key));
}

// Clearing the mark lets a later unreadable value under this key be logged afresh.
void CPlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(hashedKey(key));
    Forget(key);
}

void CPlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    S().reported.clear();
}

void CPlayerPrefs::Save() {
    Store().Save();
}

void CPlayerPrefs::SetInt(const std::string& key, int32_t value) {
    State& s = S();
    std::string storedKey = hashedKey(key);
    if (s.useXor) {
        int32_t x = computeXorOperand(key, storedKey);
        // With x = 3 and plus operand 2, the value 5 is stored as (5 + 2) ^ 3 = 4; reading gives
        // (4 ^ 3) - 2 = 5.
        value = int32_t((uint32_t(value) + uint32_t(computePlusOperand(x))) ^ uint32_t(x));
    }
    if (s.useRijndael)
        Store().SetString(storedKey, EncryptUnits(storedKey, Ascii(std::to_string(value))));
    else
        Store().SetInt(storedKey, value);
    Forget(key);
}

int32_t CPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    int32_t v;
    return TryGetInt(key, &v) ? v : defaultValue;
}

void CPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    State& s = S();
    std::string storedKey = hashedKey(key);
    // With both switches off the bytes go in unconverted, so they need not be UTF-8.
    if (!s.useRijndael && !s.useXor) {
        Store().SetString(storedKey, value);
    } else {
        std::u16string units = Units(key, value);
        if (s.useXor) XorUnits(units, computeXorOperand(key, storedKey), true);
        Store().SetString(storedKey, s.useRijndael ? EncryptUnits(storedKey, units) : Utf16::ToUtf8(units));
    }
    Forget(key);
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    State& s = S();
    std::string storedKey = hashedKey(key);
    const PreferenceStore::Value* v = Store().Find(storedKey);
    if (!v) return defaultValue;
    std::u16string units;
    if (s.useRijndael) {
        auto decrypted = DecryptUnits(key, storedKey);
        if (!decrypted) return defaultValue;
        units = *std::move(decrypted);
    } else {
        auto* text = std::get_if<std::string>(v);
        if (!text) {
            Report(key, "not a string");
            return defaultValue;
        }
        if (!s.useXor) return *text;
        auto parsed = Utf16::FromUtf8(*text);
        if (!parsed) {
            Report(key, "not UTF-8");
            return defaultValue;
        }
        units = *std::move(parsed);
    }
    // XOR was applied before encryption, so it is removed after decryption.
    if (s.useXor) XorUnits(units, computeXorOperand(key, storedKey), false);
    return Utf16::ToUtf8(units);
}

void CPlayerPrefs::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// A stored integer other than 1 reads as false; the default covers just the missing or unreadable
// case.
bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    int32_t v;
    return TryGetInt(key, &v) ? v == 1 : defaultValue;
}

void CPlayerPrefs::SetFloat(const std::string& key, float value) {
    SetString(key, FloatingText(value));
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    if (!HasKey(key)) return defaultValue;
    // When the value cannot be decoded, the default comes back as text and is parsed again;
    // FloatingText is exact, so nothing is lost on the way.
    std::string text = GetString(key, FloatingText(defaultValue));
    auto v = ParseFloating<float>(text);
    if (!v) Report(key, "not a number");
    return v ? *v : defaultValue;
}

void CPlayerPrefs::SetLong(const std::string& key, int64_t value) {
    SetString(key, std::to_string(value));
}

int64_t CPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string text = GetString(key, std::to_string(defaultValue));
    auto v = ParseInteger(text, INT64_MIN, INT64_MAX);
    if (!v) Report(key, "not an integer");
    return v ? *v : defaultValue;
}

// Uses the key as given, while HasKey and DeleteKey go through hashedKey. They find doubles
// because hashedKey returns its argument unchanged; altering it would separate the two.
void CPlayerPrefs::SetDouble(const std::string& key, double value) {
    Store().SetString(key, DoubleToString(value));
    Forget(key);
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    std::string text = Store().GetString(key, DoubleToString(defaultValue));
    // A present but empty value counts as 0, not as the default.
    if (text.empty()) return 0;
    auto v = ParseFloating<double>(text);
    if (!v) Report(key, "not a number");
    return v ? *v : defaultValue;
}

std::string CPlayerPrefs::DoubleToString(double value) {
    return FloatingText(value);
}

// Just truly empty text gives 0; text of blanks alone is trimmed to nothing and gives nullopt.
std::optional<double> CPlayerPrefs::TryStringToDouble(const std::string& text) {
    if (text.empty()) return 0.0;
    return ParseFloating<double>(text);
}

double CPlayerPrefs::StringToDouble(const std::string& text) {
    return TryStringToDouble(text).value_or(0.0);
}

// The switches affect later calls and convert nothing already stored, so a value should be read
// under the settings it was written with.
void CPlayerPrefs::useRijndael(bool on) {
    S().useRijndael = on;
}
void CPlayerPrefs::useXor(bool on) {
    S().useXor = on;
}
void CPlayerPrefs::setSalt(int32_t salt) {
    S().salt = salt;
}

int32_t CPlayerPrefs::salt() {
    State& s = S();
    if (!s.salt) {
        const Settings& settings = Settings::Current();
        int64_t v = settings.RequireInt("prefs.value_salt");
        // Checked while still 64 bits wide, since narrowing first would hide an oversized setting.
        if (v < INT32_MIN || v > INT32_MAX)
            throw SettingsError("setting prefs.value_salt in " + settings.origin() +
                                " is not a 32-bit integer");
        s.salt = int32_t(v);
    }
    return *s.salt;
}

void CPlayerPrefs::ResetSwitches() {
    // Replacing the whole state also destroys the cipher, so DerivationCount restarts at 0. The
    // store keeps its values.
    S() = State();
}

// Looks at the cipher directly instead of calling Cipher(), so asking for the count neither builds
// one nor reads the settings.
uint64_t CPlayerPrefs::DerivationCount() {
    return S().cipher ? S().cipher->derivations() : 0;
}

std::string CPlayerPrefs::hashedKey(const std::string& key) {
    return key;
}

// Encrypts without the XOR step and without touching the store; decrypt likewise leaves any XOR in
// place.
std::string CPlayerPrefs::encrypt(const std::string& storedKey, const std::string& text) {
    return EncryptUnits(storedKey, Units(storedKey, text));
}

std::optional<std::string> CPlayerPrefs::decrypt(const std::string& storedKey) {
    auto units = DecryptUnits(storedKey, storedKey);
    if (!units) return std::nullopt;
    return Utf16::ToUtf8(*units);
}

// The password is the 32 hex digits of the key's MD5 followed by the salt in decimal, so a salt of
// -7 ends it with "-7".
std::string CPlayerPrefs::getEncryptionPassword(const std::string& storedKey) {
    State& s = S();
    int32_t current = salt();
    auto it = s.passwords.find(storedKey);
    if (it != s.passwords.end() && it->second.first == current) return it->second.second;
    std::string password = hashSum(storedKey) + std::to_string(current);
    s.passwords[storedKey] = {current, password};
    return password;
}

std::string CPlayerPrefs::hashSum(const std::string& text) {
    return ValueCipher::HashSum(text);
}

int32_t CPlayerPrefs::computeXorOperand(const std::string& key, const std::string& storedKey) {
    State& s = S();
    auto it = s.xorOperands.find(key);
    if (it != s.xorOperands.end()) return it->second;
    // Adds up the UTF-16 units of the stored key and then the salt, wrapping at 32 bits: "ab" with
    // salt 5 gives 97 + 98 + 5 = 200.
    uint32_t sum = 0;
    for (char16_t c : Units(key, storedKey)) sum += c;
    int32_t x = int32_t(sum + uint32_t(salt()));
    s.xorOperands.emplace(key, x);
    return x;
}

// Keeps a bit of x where the bit below it is set too: 200 & 400 = 128, while 5 & 10 = 0, which
// leaves the XOR alone to change the value.
int32_t CPlayerPrefs::computePlusOperand(int32_t x) {
    return int32_t(uint32_t(x) & (uint32_t(x) << 1));
}

}  // namespace lumo
