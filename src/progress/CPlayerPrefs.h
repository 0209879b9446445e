#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lumo {

// Every value that outlives a run goes through here. By default each value is stored as Base64
// ciphertext under its plain key: AES under a key derived from the preference key itself, so a
// player cannot edit the balance in the file by hand. Strings are UTF-8 here and UTF-16 in the
// ciphertext. Sits on PreferenceStore::Current(); swap that store to test.
//
// A stored value that cannot be decoded (not Base64, a cipher error, not a number) reads as the
// caller's default and is logged once; it stays in the store until the key is written again.
class CPlayerPrefs {
public:
    CPlayerPrefs() = delete;

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the store; throws PreferenceStoreError when the store rejects the commit.
    static void Save();

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    // Throws std::invalid_argument for text that is not UTF-8 (lone surrogates in their three-byte
    // form are accepted and kept) while encryption or XOR is on; plain strings take any bytes.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetLong(const std::string& key, int64_t value);
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    // Doubles are always plain text ("R" format) under the plain key, whatever the switches say.
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double defaultValue = 0);

    // Shortest text that reads back to the identical value ("1.5", "1E+20", "NaN", "Infinity").
    static std::string DoubleToString(double value);
    // Empty text gives 0; white space, a sign, an exponent and ',' thousands separators are
    // allowed. Text that is not a number gives nullopt from the Try form and 0 from the other.
    static double StringToDouble(const std::string& text);
    static std::optional<double> TryStringToDouble(const std::string& text);

    static void useRijndael(bool on);
    static void useXor(bool on);
    static void setSalt(int32_t salt);

    // The steps inside, public for tests and tools.
    static std::string hashedKey(const std::string& key);
    static std::string encrypt(const std::string& storedKey, const std::string& text);
    // nullopt when the key is absent or its value cannot be decoded.
    static std::optional<std::string> decrypt(const std::string& storedKey);
    static std::string getEncryptionPassword(const std::string& storedKey);
    static std::string hashSum(const std::string& text);
    static int32_t computeXorOperand(const std::string& key, const std::string& storedKey);
    static int32_t computePlusOperand(int32_t x);

    // The salt in use: the "prefs.value_salt" setting until setSalt is called.
    static int32_t salt();
    // Back to the start state: encryption on, XOR off, the salt and cipher salt read again from
    // the settings, caches and the once-only log of unreadable keys emptied. Tests start here.
    static void ResetSwitches();
    // How many keys have had their cipher derived so far (start-up must not derive any).
    static uint64_t DerivationCount();
};

}  // namespace lumo
