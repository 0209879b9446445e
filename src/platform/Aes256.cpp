/*
 * Encrypts and decrypts single AES-256 blocks by two routes with the same result: table lookups on
 * a byte array, or the processor's AES instructions on x86-64. The constructor expands the key
 * into 15 round keys and, for the instruction route, derives a second set for decryption. The
 * block methods only read those keys. The lookup tables are built once and shared by all objects.
 */
#include "platform/Aes256.h"

#include <string.h>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <cstring>
#include <initializer_list>

namespace lumo {

namespace {

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
uint8_t Times(uint8_t a, uint8_t b) {
    // Shift and add: each set bit of b XORs the current a into p, and a doubles each turn, with
    // 0x1B folding back a lost top bit. Times(0x80, 2) gives 0x1B.
    uint8_t p = 0;
    for (int i = 0; i < 8; ++i) {
        if (b & 1) p ^= a;
        const bool high = a & 0x80;
        a = uint8_t(a << 1);
        if (high) a ^= 0x1B;
        b >>= 1;
    }
    return p;
}

uint8_t Rotl8(uint8_t x, int n) {
    return uint8_t((x << n) | (x >> (8 - n)));
}

// The substitution box and its inverse, and products by the mixing constants, made from their
// definitions at first use: a walk over the powers of 3 gives each byte's multiplicative inverse,
// then the affine map.
struct Boxes {
    uint8_t sbox[256], inverse[256];
    uint8_t times[15][256];  // times[k][x] = k * x, for the constants the columns are mixed with
    Boxes() {
        // p steps through the powers of 3 while q is divided by 3, so q stays the inverse of p;
        // the first step gives p = 3, q = 0xF6. The powers of 3 reach all 255 nonzero bytes before
        // p returns to 1, which ends the loop.
        uint8_t p = 1, q = 1;
        do {
            p = uint8_t(p ^ (p << 1) ^ ((p & 0x80) ? 0x1B : 0));  // p * 3
            q ^= uint8_t(q << 1);                                 // q / 3
            q ^= uint8_t(q << 2);
            q ^= uint8_t(q << 4);
            if (q & 0x80) q ^= 0x09;
            sbox[p] = q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63;
        } while (p != 1);
        // Zero has no inverse and the walk never reaches it, so it gets the affine constant alone.
        sbox[0] = 0x63;
        for (int x = 0; x < 256; ++x) inverse[sbox[x]] = uint8_t(x);
        // Only these seven rows are filled; a lookup with another constant would not give a
        // product.
        for (int k : {1, 2, 3, 9, 11, 13, 14})
            for (int x = 0; x < 256; ++x) times[k][x] = Times(uint8_t(k), uint8_t(x));
    }
};

const Boxes& Box() {
    // A local static is built on the first call, once even if several threads arrive together.
    static const Boxes boxes;
    return boxes;
}

void AddRoundKey(uint8_t* s, const uint8_t* key) {
    for (int i = 0; i < 16; ++i) s[i] ^= key[i];
}

// The state is kept as the block's bytes: byte 4c + r is row r of column c.
void ShiftRows(uint8_t* s, bool inverse) {
    // Row r turns left by r columns, or right for the inverse. The copy keeps source bytes from
    // being overwritten before they are read.
    uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            if (inverse)
                t[4 * ((c + r) % 4) + r] = s[4 * c + r];
            else
                t[4 * c + r] = s[4 * ((c + r) % 4) + r];
        }
    std::memcpy(s, t, 16);
}

void MixColumns(const Boxes& box, uint8_t* s, bool inverse) {
    // Each column times the fixed polynomial {03}x^3 + {01}x^2 + {01}x + {02}, or its inverse.
    const int m[4] = {inverse ? 14 : 2, inverse ? 11 : 3, inverse ? 13 : 1, inverse ? 9 : 1};
    for (int c = 0; c < 4; ++c) {
        uint8_t* a = s + 4 * c;
        // Each new byte depends on all four old ones, so the column is replaced only when b is
        // complete.
        uint8_t b[4];
        for (int r = 0; r < 4; ++r)
            b[r] = box.times[m[0]][a[r]] ^ box.times[m[1]][a[(r + 1) % 4]] ^ box.times[m[2]][a[(r + 2) % 4]] ^
                   box.times[m[3]][a[(r + 3) % 4]];
        std::memcpy(a, b, 4);
    }
}

#if defined(__x86_64__)
bool HasAesInstructions() {
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_AES);  // SSE2 comes with every x86-64
    }();
    return has;
}

// The decrypt instruction mixes columns before it adds the key, so the middle keys must go through
// the inverse mix too; the two outer keys are used as they are. The order is reversed so that
// CipherBlock can walk forward: with 14 rounds, slot 1 holds the mixed key 13.
__attribute__((target("aes,sse2"))) void MakeDecryptKeys(const uint8_t* roundKeys, uint8_t* decryptKeys,
                                                         int rounds) {
    auto load = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * i)); };
    auto store = [&](int i, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(decryptKeys + 16 * i), v);
    };
    store(0, load(rounds));
    for (int i = 1; i < rounds; ++i) store(i, _mm_aesimc_si128(load(rounds - i)));
    store(rounds, load(0));
}

// Call only when HasAesInstructions is true: the target attribute allows the instructions here
// whatever the rest is built for. Loads and stores accept unaligned addresses, and the input is
// read before the output is written, so both may be the same block.
__attribute__((target("aes,sse2"))) void CipherBlock(const uint8_t* keys, int rounds, bool decrypt,
                                                     const unsigned char* in, unsigned char* out) {
    auto key = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 16 * i)); };
    __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), key(0));
    for (int i = 1; i < rounds; ++i) s = decrypt ? _mm_aesdec_si128(s, key(i)) : _mm_aesenc_si128(s, key(i));
    s = decrypt ? _mm_aesdeclast_si128(s, key(rounds)) : _mm_aesenclast_si128(s, key(rounds));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), s);
}
#endif

}  // namespace

Aes256::Aes256(const unsigned char* key, bool instructions) {
    const Boxes& box = Box();
    std::memcpy(roundKeys_, key, kKeyBytes);
    uint8_t rcon = 1;
    // Words 0 to 7 are the key itself; each of words 8 to 59 is the word eight places back XORed
    // with t.
    for (size_t i = kKeyBytes / 4; i < sizeof roundKeys_ / 4; ++i) {
        uint8_t t[4];
        std::memcpy(t, roundKeys_ + 4 * (i - 1), 4);
        if (i % 8 == 0) {
            // The bytes rotate by one place as they are substituted, so t[0] is saved before it is
            // overwritten.
            const uint8_t first = t[0];
            t[0] = uint8_t(box.sbox[t[1]] ^ rcon);
            t[1] = box.sbox[t[2]];
            t[2] = box.sbox[t[3]];
            t[3] = box.sbox[first];
            rcon = box.times[2][rcon];
        } else if (i % 8 == 4) {
            for (uint8_t& b : t) b = box.sbox[b];
        }
        for (int b = 0; b < 4; ++b) roundKeys_[4 * i + b] = roundKeys_[4 * (i - 8) + b] ^ t[b];
    }
#if defined(__x86_64__)
    instructions_ = instructions && HasAesInstructions();
    // decryptKeys_ is filled only here, and DecryptBlock reads it only when instructions_ is set.
    if (instructions_) MakeDecryptKeys(roundKeys_, decryptKeys_, kRounds);
#endif
}

Aes256::~Aes256() {
    // A plain memset on a dying object could be optimized away; explicit_bzero is not.
    explicit_bzero(roundKeys_, sizeof roundKeys_);
    explicit_bzero(decryptKeys_, sizeof decryptKeys_);
}

void Aes256::EncryptBlock(const unsigned char* in, unsigned char* out) const {
#if defined(__x86_64__)
    if (instructions_) return CipherBlock(roundKeys_, kRounds, false, in, out);
#endif
    const Boxes& box = Box();
    uint8_t s[16];
    std::memcpy(s, in, 16);
    AddRoundKey(s, roundKeys_);
    for (int round = 1; round <= kRounds; ++round) {
        for (uint8_t& b : s) b = box.sbox[b];
        ShiftRows(s, false);
        // The last round has no column mix, and decryption relies on that.
        if (round != kRounds) MixColumns(box, s, false);
        AddRoundKey(s, roundKeys_ + 16 * round);
    }
    std::memcpy(out, s, 16);
    explicit_bzero(s, sizeof s);
}

void Aes256::DecryptBlock(const unsigned char* in, unsigned char* out) const {
#if defined(__x86_64__)
    if (instructions_) return CipherBlock(decryptKeys_, kRounds, true, in, out);
#endif
    const Boxes& box = Box();
    uint8_t s[16];
    std::memcpy(s, in, 16);
    AddRoundKey(s, roundKeys_ + 16 * kRounds);
    // Undoes the encryption steps in reverse order. It uses the plain round keys, so the key comes
    // off before the inverse mix, and round 0 has no mix to undo.
    for (int round = kRounds - 1; round >= 0; --round) {
        ShiftRows(s, true);
        for (uint8_t& b : s) b = box.inverse[b];
        AddRoundKey(s, roundKeys_ + 16 * round);
        if (round != 0) MixColumns(box, s, true);
    }
    std::memcpy(out, s, 16);
    explicit_bzero(s, sizeof s);
}

}  // namespace lumo
