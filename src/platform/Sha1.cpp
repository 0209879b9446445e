/*
 * Computes SHA-1 by collecting input in a 64-byte buffer and folding each full block into five
 * 32-bit words. Update() fills the buffer, Compress() does the mixing, and Final() pads through
 * Update() before writing the digest. Final() alters the state, so an object serves for one
 * message.
 */
#include "platform/Sha1.h"

#include <string.h>

#include <algorithm>
#include <cstring>

namespace lumo {

namespace {
uint32_t Rotl(uint32_t x, int n) {
    // Needs n from 1 to 31: a shift by 32 would be undefined.
    return (x << n) | (x >> (32 - n));
}
}  // namespace

void Sha1::Compress(State& state, const unsigned char* block) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = uint32_t(block[4 * t]) << 24 | uint32_t(block[4 * t + 1]) << 16 |
               uint32_t(block[4 * t + 2]) << 8 | uint32_t(block[4 * t + 3]);
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = state.h[0], b = state.h[1], c = state.h[2], d = state.h[3], e = state.h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t next = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = next;
    }
    state.h[0] += a;
    state.h[1] += b;
    state.h[2] += c;
    state.h[3] += d;
    state.h[4] += e;
    // Unlike a plain memset before return, this wipe is not dropped by the optimizer as a dead
    // store.
    explicit_bzero(w, sizeof w);
}

// The buffer starts empty, so bytesBefore affects only the length in the padding: 64 bytes before
// and 20 more give 84 * 8 = 672 bits.
Sha1::Sha1(const State& state, uint64_t bytesBefore) : state_(state), total_(bytesBefore) {}

Sha1::~Sha1() {
    explicit_bzero(&state_, sizeof state_);
    explicit_bzero(pending_, sizeof pending_);
}

void Sha1::Update(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    total_ += size;
    while (size > 0) {
        const size_t n = std::min(size, kBlockBytes - used_);
        std::memcpy(pending_ + used_, p, n);
        used_ += n;
        p += n;
        size -= n;
        // Compressing at once keeps used_ below 64 between calls, so there is always room for the
        // next byte.
        if (used_ == kBlockBytes) {
            Compress(state_, pending_);
            used_ = 0;
        }
    }
}

void Sha1::Final(unsigned char* digest) {
    // Taken before padding, because Update() counts the padding bytes into total_ as well.
    const uint64_t bits = total_ * 8;
    const unsigned char mark = 0x80;
    // After a 3-byte message the mark makes used_ 4, 52 zeros bring it to 56, and the length
    // completes the block. With 60 bytes pending, the zeros first finish that block and then run
    // to 56 in another.
    Update(&mark, 1);
    const unsigned char zero = 0;
    while (used_ != kBlockBytes - 8) Update(&zero, 1);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i) length[i] = uint8_t(bits >> (56 - 8 * i));
    Update(length, sizeof length);
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b) digest[4 * i + b] = uint8_t(state_.h[i] >> (24 - 8 * b));
}

void Sha1::Hash(const void* data, size_t size, unsigned char* digest) {
    Sha1 s;
    s.Update(data, size);
    s.Final(digest);
}

}  // namespace lumo
