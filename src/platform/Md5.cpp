/*
 * Computes the MD5 digest of a memory buffer in one call. Hash keeps a four-word running state and
 * has Compress fold one 64-byte block at a time into it, first straight from the input, then from
 * a local buffer holding the padded tail. The final state is written out as 16 bytes, low byte of
 * each word first.
 */
#include "platform/Md5.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lumo {

namespace {

// n must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined; the kShift entries
// run from 4 to 23.
uint32_t Rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// K[i] is the whole part of |sin(i + 1)| * 2^32, as the standard defines it.
struct Constants {
    uint32_t k[64];
    Constants() {
        for (int i = 0; i < 64; ++i)
            k[i] = uint32_t(std::floor(std::fabs(std::sin(double(i + 1))) * 4294967296.0));
    }
};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

void Compress(uint32_t (&h)[4], const unsigned char* block, const uint32_t* k) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Uses the old a, so it must run before the four words move round; the unsigned sums wrap
        // modulo 2^32, as MD5 needs.
        f += a + k[i] + m[g];
        a = d;
        d = c;
        c = b;
        b += Rotl(f, kShift[i]);
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

}  // namespace

void Md5::Hash(const void* data, size_t size, unsigned char* digest) {
    static const Constants constants;
    uint32_t h[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    const auto* p = static_cast<const unsigned char*>(data);
    size_t whole = size / 64 * 64;
    for (size_t at = 0; at < whole; at += 64) Compress(h, p + at, constants.k);
    // The tail, the 0x80 mark, zeros and the length in bits (little-endian) fill one or two blocks.
    unsigned char tail[128] = {};
    const size_t rest = size - whole;
    // Empty input may come with a null pointer, which memcpy must not be given.
    if (rest > 0) std::memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    // With rest 55 the mark and length reach exactly 64 bytes, one block; with 56 they need 65, so
    // two.
    const size_t tailBlocks = rest + 1 + 8 > 64 ? 2 : 1;
    const uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i) tail[tailBlocks * 64 - 8 + i] = uint8_t(bits >> (8 * i));
    for (size_t b = 0; b < tailBlocks; ++b) Compress(h, tail + 64 * b, constants.k);
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) digest[4 * i + b] = uint8_t(h[i] >> (8 * b));
}

}  // namespace lumo
