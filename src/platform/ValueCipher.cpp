/*
 * Encrypts and decrypts strings with AES-256 in CBC mode and carries the result as Base64. Key and
 * IV both come from the password and the object's salt, so equal inputs give equal outputs.
 * Encrypt and Decrypt start from For, which runs the slow derivation on the first use of a
 * password and serves later uses from a cache. The derivation is PBKDF2: DeriveSha1 prepares the
 * key states and the first digests, then one of two iteration routines with equal results runs the
 * long loop.
 */
#include "platform/ValueCipher.h"

#include <string.h>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/Aes256.h"
#include "platform/Md5.h"
#include "platform/Sha1.h"

namespace lumo {

namespace {

// PBKDF2-HMAC-SHA1, the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC. Its loop copies and finalises
// whole HMAC contexts on every iteration; here the padded key blocks are hashed once and each
// iteration is two bare compressions, about a seventh of the work. The output blocks do not depend
// on each other, so up to kLanes of them are iterated side by side.
constexpr size_t kBlock = Sha1::kBlockBytes, kDigest = Sha1::kDigestBytes;
// Sizes the per-lane arrays and is the step of the block counter in DeriveSha1; fewer lanes run
// when less output is left.
constexpr int kLanes = 4;
using Words = uint32_t[5];

#if defined(__x86_64__)
// Whether the processor has the SHA instructions (and the SSE levels they come with).
bool HasShaExtensions() {
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        // Both cpuid calls return 0 when the processor lacks the leaf, which counts as no support.
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSSE3) || !(c & bit_SSE4_1)) return false;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
    }();
    return has;
}

// Four of the eighty rounds, as the SHA instructions take them: the state's A..D in one register (A
// highest), E (plus the next words) alternating between two, the schedule in four.
template <int G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void ShaRounds(__m128i& abcd, __m128i (&e)[2],
                                                                           __m128i (&m)[4]) {
    // G is the group of four rounds, 0 to 19. Group 0 adds the real E to its words; later groups
    // get E by rotating the A saved four rounds earlier, which sha1nexte does. So the state must
    // be saved into the other slot before the rounds change it.
    __m128i& cur = e[G % 2];
    if constexpr (G == 0)
        cur = _mm_add_epi32(cur, m[0]);
    else
        cur = _mm_sha1nexte_epu32(cur, m[G % 4]);
    e[(G + 1) % 2] = abcd;
    // Each new group of schedule words is built in place over three groups. W16..W19 replace m[0]:
    // msg1 at G = 1, the xor at G = 2, msg2 here at G = 3, just before group 4 uses them. The
    // upper bounds stop the work once W76..W79 are made.
    if constexpr (G >= 3 && G <= 18) m[(G + 1) % 4] = _mm_sha1msg2_epu32(m[(G + 1) % 4], m[G % 4]);
    // G / 5 picks the round function and constant, which change every twenty rounds: group 7
    // (rounds 28 to 31) uses number 1.
    abcd = _mm_sha1rnds4_epu32(abcd, cur, G / 5);
    if constexpr (G >= 1 && G <= 16) m[(G + 3) % 4] = _mm_sha1msg1_epu32(m[(G + 3) % 4], m[G % 4]);
    if constexpr (G >= 2 && G <= 17) m[(G + 2) % 4] = _mm_xor_si128(m[(G + 2) % 4], m[G % 4]);
}

// One SHA-1 compression of the message words (W0 highest in m0) into the state.
template <int... G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void ShaCompress(
    __m128i& abcd, __m128i& e, __m128i m0, __m128i m1, __m128i m2, __m128i m3,
    std::integer_sequence<int, G...>) {
    const __m128i abcdStart = abcd, eStart = e;
    __m128i es[2] = {e, e};
    __m128i m[4] = {m0, m1, m2, m3};
    (ShaRounds<G>(abcd, es, m), ...);
    // After group 19, es[0] holds the state from before the last four rounds; its rotated A is the
    // final E, added here to the starting one.
    e = _mm_sha1nexte_epu32(es[0], eStart);
    abcd = _mm_add_epi32(abcd, abcdStart);
}

// Iterations 2..n of each lane's block: `u` holds U1 on entry and the xor of all U on exit.
__attribute__((target("sha,sse4.1"))) void IterateWithShaExtensions(const Sha1::State& inner,
                                                                    const Sha1::State& outer, int iterations,
                                                                    Words* u, int lanes) {
    const auto rounds = std::make_integer_sequence<int, 20>();
    // _mm_set_epi32 takes the highest word first, so h[0] lands on top, where the SHA instructions
    // expect A.
    const __m128i innerAbcd =
        _mm_set_epi32(int(inner.h[0]), int(inner.h[1]), int(inner.h[2]), int(inner.h[3]));
    const __m128i innerE = _mm_set_epi32(int(inner.h[4]), 0, 0, 0);
    const __m128i outerAbcd =
        _mm_set_epi32(int(outer.h[0]), int(outer.h[1]), int(outer.h[2]), int(outer.h[3]));
    const __m128i outerE = _mm_set_epi32(int(outer.h[4]), 0, 0, 0);
    // A 20-byte message after the key block: W5 = 0x80 padding, W15 = 84 * 8 bits.
    const __m128i mark = _mm_set_epi32(0, int(0x80000000u), 0, 0), zero = _mm_setzero_si128();
    const __m128i length = _mm_set_epi32(0, 0, 0, int((kBlock + kDigest) * 8));
    // ua and ue hold each lane's latest U, ta and te the running xor.
    __m128i ua[kLanes], ue[kLanes], ta[kLanes], te[kLanes];
    for (int l = 0; l < lanes; ++l) {
        ua[l] = ta[l] = _mm_set_epi32(int(u[l][0]), int(u[l][1]), int(u[l][2]), int(u[l][3]));
        ue[l] = te[l] = _mm_set_epi32(int(u[l][4]), 0, 0, 0);
    }
    // Starts at 1 because U1 is already in the totals; with iterations of 1 or less, U1 is the
    // result.
    for (int i = 1; i < iterations; ++i) {
        // The inner hash of all lanes, then the outer. Lanes do not depend on each other, so the
        // processor can overlap their instructions; within a lane the outer hash reads the inner
        // digest from ua and ue.
        for (int l = 0; l < lanes; ++l) {
            __m128i a = innerAbcd, e = innerE;
            // The lower three words of ue stay zero through each compression, so or-ing in the
            // mark sets W5 and leaves W4, the digest's last word, alone.
            ShaCompress(a, e, ua[l], _mm_or_si128(ue[l], mark), zero, length, rounds);
            ua[l] = a, ue[l] = e;
        }
        for (int l = 0; l < lanes; ++l) {
            __m128i a = outerAbcd, e = outerE;
            ShaCompress(a, e, ua[l], _mm_or_si128(ue[l], mark), zero, length, rounds);
            ua[l] = a, ue[l] = e;
            ta[l] = _mm_xor_si128(ta[l], a);
            te[l] = _mm_xor_si128(te[l], e);
        }
    }
    for (int l = 0; l < lanes; ++l) {
        u[l][0] = uint32_t(_mm_extract_epi32(ta[l], 3));
        u[l][1] = uint32_t(_mm_extract_epi32(ta[l], 2));
        u[l][2] = uint32_t(_mm_extract_epi32(ta[l], 1));
        u[l][3] = uint32_t(_mm_extract_epi32(ta[l], 0));
        u[l][4] = uint32_t(_mm_extract_epi32(te[l], 3));
    }
    // explicit_bzero, unlike memset, is not dropped by the compiler when the buffer is no longer
    // read.
    explicit_bzero(ua, sizeof ua);
    explicit_bzero(ue, sizeof ue);
    explicit_bzero(ta, sizeof ta);
    explicit_bzero(te, sizeof te);
}
#endif

// The same iterations one compression at a time, lane after lane.
void IterateOneByOne(const Sha1::State& inner, const Sha1::State& outer, int iterations, Words* u,
                     int lanes) {
    // One message block serves every compression: the first 20 bytes are replaced by each digest,
    // the padding after them stays. The length, 672 bits, is 02 A0 in the last two bytes.
    unsigned char msg[kBlock] = {};
    msg[kDigest] = 0x80;
    msg[kBlock - 2] = uint8_t(((kBlock + kDigest) * 8) >> 8);
    msg[kBlock - 1] = uint8_t((kBlock + kDigest) * 8);
    // Works on a copy of the key state, which is needed again next iteration, and writes the
    // digest back into msg as the next message.
    auto compress = [&](const Sha1::State& start) {
        Sha1::State c = start;
        Sha1::Compress(c, msg);
        for (int w = 0; w < 5; ++w)
            for (int b = 0; b < 4; ++b) msg[w * 4 + b] = uint8_t(c.h[w] >> (24 - 8 * b));
        explicit_bzero(&c, sizeof c);
    };
    for (int l = 0; l < lanes; ++l) {
        uint32_t t[5];
        for (int w = 0; w < 5; ++w) {
            t[w] = u[l][w];
            for (int b = 0; b < 4; ++b) msg[w * 4 + b] = uint8_t(u[l][w] >> (24 - 8 * b));
        }
        for (int i = 1; i < iterations; ++i) {
            compress(inner);
            compress(outer);
            for (int w = 0; w < 5; ++w)
                t[w] ^= uint32_t(msg[w * 4]) << 24 | uint32_t(msg[w * 4 + 1]) << 16 |
                        uint32_t(msg[w * 4 + 2]) << 8 | uint32_t(msg[w * 4 + 3]);
        }
        std::memcpy(u[l], t, sizeof t);
        explicit_bzero(t, sizeof t);
    }
    explicit_bzero(msg, sizeof msg);
}

// Fills `out` with outBytes bytes of PBKDF2 output. Both iteration routines give the same bytes,
// so shaExtensions affects speed only.
void DeriveSha1(const std::string& password, const std::string& salt, int iterations, unsigned char* out,
                size_t outBytes, bool shaExtensions) {
    unsigned char key[kBlock] = {};
    // HMAC's key rule: a password over 64 bytes is replaced by its 20-byte digest, a shorter one
    // is padded with the zeros already in key. Exactly 64 bytes are used as they are.
    if (password.size() > kBlock)
        Sha1::Hash(password.data(), password.size(), key);
    else
        std::memcpy(key, password.data(), password.size());
    Sha1::State inner = Sha1::kStart, outer = Sha1::kStart;
    unsigned char pad[kBlock];
    // These two compressions depend on the password alone, so their states can start every inner
    // and outer hash below.
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
    Sha1::Compress(inner, pad);
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
    Sha1::Compress(outer, pad);
    explicit_bzero(key, sizeof key);
    explicit_bzero(pad, sizeof pad);
#if defined(__x86_64__)
    // The caller may only allow the instructions; without processor support the plain routine
    // runs.
    shaExtensions = shaExtensions && HasShaExtensions();
#else
    shaExtensions = false;
#endif

    for (uint32_t first = 1; outBytes > 0; first += kLanes) {
        // Rounded up to whole digests: 48 bytes need three lanes. For 100 bytes, four lanes give
        // 80, then a second pass with first = 5 runs one lane for the other 20.
        const int lanes = int(std::min<size_t>(kLanes, (outBytes + kDigest - 1) / kDigest));
        Words u[kLanes];
        for (int l = 0; l < lanes; ++l) {
            // U1 = HMAC(salt || block number).
            const uint32_t block = first + uint32_t(l);
            unsigned char digest[kDigest];
            // PBKDF2 numbers its blocks from 1 and appends the number big-endian.
            const unsigned char count[4] = {uint8_t(block >> 24), uint8_t(block >> 16), uint8_t(block >> 8),
                                            uint8_t(block)};
            {
                // Resumes after the padded key block; kBlock counts it into the message length.
                Sha1 h(inner, kBlock);
                h.Update(salt.data(), salt.size());
                h.Update(count, sizeof count);
                h.Final(digest);
            }
            {
                Sha1 h(outer, kBlock);
                h.Update(digest, kDigest);
                h.Final(digest);
            }
            for (int w = 0; w < 5; ++w)
                u[l][w] = uint32_t(digest[w * 4]) << 24 | uint32_t(digest[w * 4 + 1]) << 16 |
                          uint32_t(digest[w * 4 + 2]) << 8 | uint32_t(digest[w * 4 + 3]);
            explicit_bzero(digest, sizeof digest);
        }
#if defined(__x86_64__)
        if (shaExtensions)
            IterateWithShaExtensions(inner, outer, iterations, u, lanes);
        else
#endif
            IterateOneByOne(inner, outer, iterations, u, lanes);
        for (int l = 0; l < lanes; ++l) {
            unsigned char t[kDigest];
            for (int w = 0; w < 5; ++w)
                for (int b = 0; b < 4; ++b) t[w * 4 + b] = uint8_t(u[l][w] >> (24 - 8 * b));
            // The last digest may be cut: 48 bytes are taken as 20, 20 and 8.
            const size_t n = std::min(outBytes, kDigest);
            std::memcpy(out, t, n);
            out += n;
            outBytes -= n;
            explicit_bzero(t, sizeof t);
        }
        explicit_bzero(u, sizeof u);
    }
    explicit_bzero(&inner, sizeof inner);
    explicit_bzero(&outer, sizeof outer);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for anything outside the alphabet, '=' included; Base64Decode relies on that.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// What For keeps for one password: the key followed by the IV, and the cipher set up with that
// key.
struct ValueCipher::Entry {
    unsigned char material[kKeyBytes + kIvBytes];
    std::unique_ptr<Aes256> aes;
    ~Entry() { explicit_bzero(material, sizeof material); }  // the key lives in memory only
};

ValueCipher::ValueCipher(std::string salt) : salt_(std::move(salt)) {}
// Defined after Entry, whose full type is needed to destroy the cached entries.
ValueCipher::~ValueCipher() = default;

// The MD5 digest as 32 lowercase hex digits.
std::string ValueCipher::HashSum(std::string_view bytes) {
    unsigned char md[Md5::kDigestBytes];
    Md5::Hash(bytes.data(), bytes.size(), md);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : md) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string ValueCipher::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes fill n + 1 digits, and '=' makes up the four. The single byte "M" (4D)
        // gives digits 19 and 16, so "TQ==".
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

std::optional<std::string> ValueCipher::Base64Decode(std::string_view text) {
    // Strict: the standard alphabet, '=' only as the last one or two, whole groups of four.
    if (text.size() % 4) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    // At most two '=' were counted as padding, so any other one fails here: "T===" is refused at
    // its second character.
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (Base64Digit(text[i]) < 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        // Only padding can still give -1 here; it counts as zero bits.
        for (size_t k = 0; k < 4; ++k) group = group << 6 | uint32_t(std::max(0, Base64Digit(text[i + k])));
        for (size_t k = 0; k < 3; ++k) out.push_back(char(group >> (16 - 8 * k)));
    }
    // Each '=' stood for one byte that was not there: "TQ==" decodes to three bytes and keeps one.
    out.resize(out.size() - pad);
    return out;
}

// Takes digits of either case, two to a byte; an odd count or any other character gives nullopt,
// empty text an empty string.
std::optional<std::string> ValueCipher::FromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(char(hi * 16 + lo));
    }
    return out;
}

// Returns the password's entry, deriving it on first use. It enters the cache only when complete,
// so a throw on the way leaves no half-made entry.
ValueCipher::Entry& ValueCipher::For(const std::string& password) {
    auto it = cache_.find(password);
    if (it != cache_.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    Derive(password, salt_, kIterations, e->material, sizeof e->material);
    // The cipher's key is the front of material; the IV behind it is read by Encrypt and Decrypt.
    e->aes = std::make_unique<Aes256>(e->material);
    // Counts real derivations; cache hits returned above.
    ++derivations_;
    return *cache_.emplace(password, std::move(e)).first->second;
}

// Uses only its arguments, neither salt_ nor the cache, so each call pays for the full iteration
// count.
void ValueCipher::Derive(const std::string& password, const std::string& salt, int iterations,
                         unsigned char* out, size_t bytes, bool shaExtensions) {
    DeriveSha1(password, salt, iterations, out, bytes, shaExtensions);
}

// Key and IV as one string. This copy belongs to the caller, and Entry's wipe does not reach it.
std::string ValueCipher::DerivedBytes(const std::string& password) {
    Entry& e = For(password);
    return std::string(reinterpret_cast<const char*>(e.material), sizeof e.material);
}

std::string ValueCipher::Encrypt(const std::string& password, std::string_view plain) {
    Entry& e = For(password);
    // PKCS#7: one to sixteen bytes, each holding their count; then CBC from the derived IV.
    const size_t pad = 16 - plain.size() % 16;
    std::string block(plain);
    block.append(pad, char(pad));
    std::string out(block.size(), '\0');
    unsigned char chain[kIvBytes];
    // Copied because chaining overwrites it; the entry's IV must stay intact for later calls.
    std::memcpy(chain, e.material + kKeyBytes, kIvBytes);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (size_t at = 0; at < block.size(); at += 16) {
        // Each plain block is mixed with the previous cipher block (the IV for the first), so
        // blocks must be encrypted in order.
        for (size_t k = 0; k < 16; ++k) chain[k] ^= static_cast<unsigned char>(block[at + k]);
        e.aes->EncryptBlock(chain, o + at);
        std::memcpy(chain, o + at, 16);
    }
    // The padded copy of the plain text is wiped before it is freed.
    explicit_bzero(block.data(), block.size());
    return Base64Encode(out);
}

std::optional<std::string> ValueCipher::Decrypt(const std::string& password, std::string_view base64,
                                                std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto raw = Base64Decode(base64);
    // The form of the text is checked before For, so malformed input does not cost a derivation.
    if (!raw) return fail("not Base64");
    if (raw->empty() || raw->size() % 16) return fail("not a whole number of cipher blocks");
    Entry& e = For(password);
    std::string out(raw->size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(raw->data());
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // Points at the previous cipher block. raw is a separate buffer from out, so that block is
    // still unchanged when it is needed.
    const unsigned char* chain = e.material + kKeyBytes;
    for (size_t at = 0; at < raw->size(); at += 16) {
        e.aes->DecryptBlock(in + at, o + at);
        for (size_t k = 0; k < 16; ++k) o[at + k] ^= chain[k];
        chain = in + at;
    }
    // The padding is checked as OpenSSL's own decryption checks it.
    const size_t pad = static_cast<unsigned char>(out.back());
    bool padded = pad >= 1 && pad <= 16;
    for (size_t i = 0; padded && i < pad; ++i)
        padded = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
    if (!padded) {
        // What came out is wiped too, and the caller gets only the error.
        explicit_bzero(out.data(), out.size());
        return fail("cipher error (wrong key or damaged text)");
    }
    out.resize(out.size() - pad);
    return out;
}

}  // namespace lumo
