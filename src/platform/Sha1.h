#pragma once
#include <cstddef>
#include <cstdint>

namespace lumo {

// SHA-1, for the stored values' key derivation (PBKDF2-HMAC-SHA1): whole messages, or one block
// at a time from a state kept between them.
class Sha1 {
public:
    static constexpr size_t kBlockBytes = 64;
    static constexpr size_t kDigestBytes = 20;
    struct State {
        uint32_t h[5];
    };
    static constexpr State kStart{{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}};

    // Mixes one 64-byte block into the state.
    static void Compress(State& state, const unsigned char* block);

    // Hashing that goes on from `state`, after `bytesBefore` bytes (a whole number of blocks).
    explicit Sha1(const State& state = kStart, uint64_t bytesBefore = 0);
    ~Sha1();
    void Update(const void* data, size_t size);
    void Final(unsigned char* digest);
    static void Hash(const void* data, size_t size, unsigned char* digest);

private:
    State state_;
    unsigned char pending_[kBlockBytes];
    size_t used_ = 0;
    uint64_t total_;
};

}  // namespace lumo
