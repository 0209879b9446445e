#pragma once
#include <cstddef>
#include <cstdint>

namespace lumo {

// AES with a 256-bit key (FIPS-197), one 16-byte block at a time: the cipher under the stored
// values. The round keys are wiped with the object.
class Aes256 {
public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kBlockBytes = 16;

    // `instructions`: on the processor's AES instructions where it has them (the same bytes either way).
    explicit Aes256(const unsigned char* key, bool instructions = true);
    ~Aes256();
    Aes256(const Aes256&) = delete;
    Aes256& operator=(const Aes256&) = delete;

    void EncryptBlock(const unsigned char* in, unsigned char* out) const;
    void DecryptBlock(const unsigned char* in, unsigned char* out) const;

private:
    static constexpr int kRounds = 14;
    uint8_t roundKeys_[(kRounds + 1) * kBlockBytes];
    // For the AES instructions: the round keys of the equivalent inverse cipher, last first.
    alignas(16) uint8_t decryptKeys_[(kRounds + 1) * kBlockBytes];
    bool instructions_ = false;
};

}  // namespace lumo
