#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumo {

// The cipher under stored values: per password, PBKDF2-HMAC-SHA1 (1000 iterations) over a fixed
// salt gives 48 bytes, the first 32 the AES-256 key and the next 16 the CBC IV; PKCS#7 padding;
// ciphertext as standard Base64. The derivation is the expensive part, so it runs once per
// password and the cipher is kept for the life of the object.
class ValueCipher {
public:
    static constexpr int kIterations = 1000;
    static constexpr int kKeyBytes = 32;
    static constexpr int kIvBytes = 16;

    // `salt` is the raw PBKDF2 salt (the game uses 13 bytes).
    explicit ValueCipher(std::string salt);
    ~ValueCipher();
    ValueCipher(const ValueCipher&) = delete;
    ValueCipher& operator=(const ValueCipher&) = delete;

    // MD5 of the bytes as 32 lowercase hex digits.
    static std::string HashSum(std::string_view bytes);
    static std::string Base64Encode(std::string_view bytes);
    // Standard alphabet with '=' padding, length a multiple of 4; nullopt for anything else.
    static std::optional<std::string> Base64Decode(std::string_view text);
    // "0a1B..." -> bytes; nullopt for an odd length or a non-hex digit.
    static std::optional<std::string> FromHex(std::string_view hex);

    // Plain bytes -> Base64 ciphertext.
    std::string Encrypt(const std::string& password, std::string_view plain);
    // Base64 ciphertext -> plain bytes; nullopt (and *error set) when it is not Base64, not whole
    // blocks, or the padding is wrong.
    std::optional<std::string> Decrypt(const std::string& password, std::string_view base64,
                                       std::string* error = nullptr);

    // The 48 derived bytes for a password (key then IV), derived or taken from the cache.
    std::string DerivedBytes(const std::string& password);
    // PBKDF2-HMAC-SHA1 of any length into `out`; with `shaExtensions`, on the processor's SHA
    // instructions where it has them (the same bytes either way).
    static void Derive(const std::string& password, const std::string& salt, int iterations,
                       unsigned char* out, size_t bytes, bool shaExtensions = true);
    uint64_t derivations() const { return derivations_; }
    const std::string& salt() const { return salt_; }

private:
    struct Entry;
    Entry& For(const std::string& password);

    std::string salt_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> cache_;
    uint64_t derivations_ = 0;
};

}  // namespace lumo
