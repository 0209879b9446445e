#include "platform/ValueCipher.h"

// The one-block SHA-1 step is what makes the key derivation cheap, and the plain MD5 and AES calls
// need none of OpenSSL's set-up (configuration file, algorithm providers, and their clean-up at exit),
// which would cost a headless run more than all its stored values; OpenSSL 3 keeps them among its
// deprecated calls.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace lumo {

namespace {
#if defined(OPENSSL_NO_DEPRECATED_3_0)
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const EVP_CIPHER* Aes() {
    // Fetched once: an implicit fetch on every init would cost more than the cipher pass.
    static EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!aes) throw std::runtime_error("OpenSSL has no AES-256-CBC");
    return aes;
}

#endif

std::runtime_error OpenSslError(const char* what) {
    return std::runtime_error(std::string("OpenSSL: ") + what);
}

#if !defined(OPENSSL_NO_DEPRECATED_3_0)
// PBKDF2-HMAC-SHA1, the same bytes as PKCS5_PBKDF2_HMAC. The library's loop copies and finalises
// whole HMAC contexts on every iteration; here the padded key blocks are hashed once and each
// iteration is two bare compressions, about a seventh of the work. The output blocks do not depend
// on each other, so up to kLanes of them are iterated side by side.
constexpr size_t kBlock = SHA_CBLOCK, kDigest = SHA_DIGEST_LENGTH;
constexpr int kLanes = 4;
using Words = uint32_t[5];

#if defined(__x86_64__)
// Whether the processor has the SHA instructions (and the SSE levels they come with).
bool HasShaExtensions() {
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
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
    __m128i& cur = e[G % 2];
    if constexpr (G == 0)
        cur = _mm_add_epi32(cur, m[0]);
    else
        cur = _mm_sha1nexte_epu32(cur, m[G % 4]);
    e[(G + 1) % 2] = abcd;
    if constexpr (G >= 3 && G <= 18) m[(G + 1) % 4] = _mm_sha1msg2_epu32(m[(G + 1) % 4], m[G % 4]);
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
    e = _mm_sha1nexte_epu32(es[0], eStart);
    abcd = _mm_add_epi32(abcd, abcdStart);
}

// Iterations 2..n of each lane's block: `u` holds U1 on entry and the xor of all U on exit.
__attribute__((target("sha,sse4.1"))) void IterateWithShaExtensions(const SHA_CTX& inner,
                                                                    const SHA_CTX& outer, int iterations,
                                                                    Words* u, int lanes) {
    const auto rounds = std::make_integer_sequence<int, 20>();
    const __m128i innerAbcd = _mm_set_epi32(int(inner.h0), int(inner.h1), int(inner.h2), int(inner.h3));
    const __m128i innerE = _mm_set_epi32(int(inner.h4), 0, 0, 0);
    const __m128i outerAbcd = _mm_set_epi32(int(outer.h0), int(outer.h1), int(outer.h2), int(outer.h3));
    const __m128i outerE = _mm_set_epi32(int(outer.h4), 0, 0, 0);
    // A 20-byte message after the key block: W5 = 0x80 padding, W15 = 84 * 8 bits.
    const __m128i mark = _mm_set_epi32(0, int(0x80000000u), 0, 0), zero = _mm_setzero_si128();
    const __m128i length = _mm_set_epi32(0, 0, 0, int((kBlock + kDigest) * 8));
    __m128i ua[kLanes], ue[kLanes], ta[kLanes], te[kLanes];
    for (int l = 0; l < lanes; ++l) {
        ua[l] = ta[l] = _mm_set_epi32(int(u[l][0]), int(u[l][1]), int(u[l][2]), int(u[l][3]));
        ue[l] = te[l] = _mm_set_epi32(int(u[l][4]), 0, 0, 0);
    }
    for (int i = 1; i < iterations; ++i) {
        for (int l = 0; l < lanes; ++l) {
            __m128i a = innerAbcd, e = innerE;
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
    OPENSSL_cleanse(ua, sizeof ua);
    OPENSSL_cleanse(ue, sizeof ue);
    OPENSSL_cleanse(ta, sizeof ta);
    OPENSSL_cleanse(te, sizeof te);
}
#endif

// The same iterations through the library's one-block step, lane after lane.
void IterateWithLibrary(const SHA_CTX& inner, const SHA_CTX& outer, int iterations, Words* u, int lanes) {
    unsigned char msg[kBlock] = {};
    msg[kDigest] = 0x80;
    msg[kBlock - 2] = uint8_t(((kBlock + kDigest) * 8) >> 8);
    msg[kBlock - 1] = uint8_t((kBlock + kDigest) * 8);
    auto compress = [&](const SHA_CTX& start) {
        SHA_CTX c = start;
        SHA1_Transform(&c, msg);
        const SHA_LONG h[5] = {c.h0, c.h1, c.h2, c.h3, c.h4};
        for (int w = 0; w < 5; ++w)
            for (int b = 0; b < 4; ++b) msg[w * 4 + b] = uint8_t(h[w] >> (24 - 8 * b));
        OPENSSL_cleanse(&c, sizeof c);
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
        OPENSSL_cleanse(t, sizeof t);
    }
    OPENSSL_cleanse(msg, sizeof msg);
}

void DeriveSha1(const std::string& password, const std::string& salt, int iterations, unsigned char* out,
                size_t outBytes, bool shaExtensions) {
    unsigned char key[kBlock] = {};
    if (password.size() > kBlock)
        SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
    else
        std::memcpy(key, password.data(), password.size());
    SHA_CTX inner, outer;
    unsigned char pad[kBlock];
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, kBlock);
    for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, kBlock);
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
#if defined(__x86_64__)
    shaExtensions = shaExtensions && HasShaExtensions();
#else
    shaExtensions = false;
#endif

    for (uint32_t first = 1; outBytes > 0; first += kLanes) {
        const int lanes = int(std::min<size_t>(kLanes, (outBytes + kDigest - 1) / kDigest));
        Words u[kLanes];
        for (int l = 0; l < lanes; ++l) {
            // U1 = HMAC(salt || block number), through the ordinary update path.
            const uint32_t block = first + uint32_t(l);
            unsigned char digest[kDigest];
            SHA_CTX c = inner;
            const unsigned char count[4] = {uint8_t(block >> 24), uint8_t(block >> 16), uint8_t(block >> 8),
                                            uint8_t(block)};
            SHA1_Update(&c, salt.data(), salt.size());
            SHA1_Update(&c, count, sizeof count);
            SHA1_Final(digest, &c);
            c = outer;
            SHA1_Update(&c, digest, kDigest);
            SHA1_Final(digest, &c);
            OPENSSL_cleanse(&c, sizeof c);
            for (int w = 0; w < 5; ++w)
                u[l][w] = uint32_t(digest[w * 4]) << 24 | uint32_t(digest[w * 4 + 1]) << 16 |
                          uint32_t(digest[w * 4 + 2]) << 8 | uint32_t(digest[w * 4 + 3]);
            OPENSSL_cleanse(digest, sizeof digest);
        }
#if defined(__x86_64__)
        if (shaExtensions)
            IterateWithShaExtensions(inner, outer, iterations, u, lanes);
        else
#endif
            IterateWithLibrary(inner, outer, iterations, u, lanes);
        for (int l = 0; l < lanes; ++l) {
            unsigned char t[kDigest];
            for (int w = 0; w < 5; ++w)
                for (int b = 0; b < 4; ++b) t[w * 4 + b] = uint8_t(u[l][w] >> (24 - 8 * b));
            const size_t n = std::min(outBytes, kDigest);
            std::memcpy(out, t, n);
            out += n;
            outBytes -= n;
            OPENSSL_cleanse(t, sizeof t);
        }
        OPENSSL_cleanse(u, sizeof u);
    }
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
}
#endif
}  // namespace

#if !defined(OPENSSL_NO_DEPRECATED_3_0)
struct ValueCipher::Entry {
    unsigned char material[kKeyBytes + kIvBytes];
    AES_KEY enc, dec;
    bool hasEnc = false, hasDec = false;
    // The key lives in memory only.
    ~Entry() {
        OPENSSL_cleanse(material, sizeof material);
        OPENSSL_cleanse(&enc, sizeof enc);
        OPENSSL_cleanse(&dec, sizeof dec);
    }

    const AES_KEY& Key(bool encrypt) {
        bool& has = encrypt ? hasEnc : hasDec;
        AES_KEY& key = encrypt ? enc : dec;
        if (!has) {
            const int rc = encrypt ? AES_set_encrypt_key(material, kKeyBytes * 8, &key)
                                   : AES_set_decrypt_key(material, kKeyBytes * 8, &key);
            if (rc != 0) throw OpenSslError("cannot set up the cipher");
            has = true;
        }
        return key;
    }
};
#else
struct ValueCipher::Entry {
    unsigned char material[kKeyBytes + kIvBytes];
    CtxPtr enc, dec;
    ~Entry() { OPENSSL_cleanse(material, sizeof material); }  // the key lives in memory only

    EVP_CIPHER_CTX* Ctx(bool encrypt) {
        CtxPtr& slot = encrypt ? enc : dec;
        if (!slot) {
            slot.reset(EVP_CIPHER_CTX_new());
            if (!slot ||
                !EVP_CipherInit_ex(slot.get(), Aes(), nullptr, material, material + kKeyBytes, encrypt))
                throw OpenSslError("cannot set up the cipher");
            return slot.get();
        }
        // Same key schedule, fresh IV and padding state.
        if (!EVP_CipherInit_ex(slot.get(), nullptr, nullptr, nullptr, material + kKeyBytes, encrypt))
            throw OpenSslError("cannot reset the cipher");
        return slot.get();
    }
};
#endif

ValueCipher::ValueCipher(std::string salt) : salt_(std::move(salt)) {}
ValueCipher::~ValueCipher() = default;

std::string ValueCipher::HashSum(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
#if !defined(OPENSSL_NO_DEPRECATED_3_0)
    MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), md);
    len = MD5_DIGEST_LENGTH;
#else
    if (!EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr))
        throw OpenSslError("MD5 failed");
#endif
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out.push_back(digits[md[i] >> 4]);
        out.push_back(digits[md[i] & 15]);
    }
    return out;
}

std::string ValueCipher::Base64Encode(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::string> ValueCipher::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock forgives white space and stray '='; stored values are checked strictly first.
    if (text.size() % 4) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    for (size_t i = 0; i < text.size() - pad; ++i) {
        char c = text[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/';
        if (!ok) return std::nullopt;
    }
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    out.resize(size_t(n) - pad);
    return out;
}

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

ValueCipher::Entry& ValueCipher::For(const std::string& password) {
    auto it = cache_.find(password);
    if (it != cache_.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    Derive(password, salt_, kIterations, e->material, sizeof e->material);
    ++derivations_;
    return *cache_.emplace(password, std::move(e)).first->second;
}

void ValueCipher::Derive(const std::string& password, const std::string& salt, int iterations,
                         unsigned char* out, size_t bytes, bool shaExtensions) {
#if !defined(OPENSSL_NO_DEPRECATED_3_0)
    DeriveSha1(password, salt, iterations, out, bytes, shaExtensions);
#else
    if (!PKCS5_PBKDF2_HMAC(password.data(), int(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), int(salt.size()), iterations,
                           EVP_sha1(), int(bytes), out))
        throw OpenSslError("PBKDF2 failed");
#endif
}

std::string ValueCipher::DerivedBytes(const std::string& password) {
    Entry& e = For(password);
    return std::string(reinterpret_cast<const char*>(e.material), sizeof e.material);
}

#if !defined(OPENSSL_NO_DEPRECATED_3_0)
std::string ValueCipher::Encrypt(const std::string& password, std::string_view plain) {
    Entry& e = For(password);
    // PKCS#7: one to sixteen bytes, each holding their count.
    const size_t pad = 16 - plain.size() % 16;
    std::string block(plain);
    block.append(pad, char(pad));
    std::string out(block.size(), '\0');
    unsigned char iv[kIvBytes];
    std::memcpy(iv, e.material + kKeyBytes, kIvBytes);
    AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(block.data()),
                    reinterpret_cast<unsigned char*>(out.data()), block.size(), &e.Key(true), iv,
                    AES_ENCRYPT);
    OPENSSL_cleanse(block.data(), block.size());
    return Base64Encode(out);
}

std::optional<std::string> ValueCipher::Decrypt(const std::string& password, std::string_view base64,
                                                std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto raw = Base64Decode(base64);
    if (!raw) return fail("not Base64");
    if (raw->empty() || raw->size() % 16) return fail("not a whole number of cipher blocks");
    Entry& e = For(password);
    std::string out(raw->size(), '\0');
    unsigned char iv[kIvBytes];
    std::memcpy(iv, e.material + kKeyBytes, kIvBytes);
    AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(raw->data()),
                    reinterpret_cast<unsigned char*>(out.data()), raw->size(), &e.Key(false), iv,
                    AES_DECRYPT);
    // The padding is checked as the library's own decryption checks it.
    const size_t pad = static_cast<unsigned char>(out.back());
    bool padded = pad >= 1 && pad <= 16;
    for (size_t i = 0; padded && i < pad; ++i)
        padded = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
    if (!padded) {
        OPENSSL_cleanse(out.data(), out.size());
        return fail("cipher error (wrong key or damaged text)");
    }
    out.resize(out.size() - pad);
    return out;
}
#else
std::string ValueCipher::Encrypt(const std::string& password, std::string_view plain) {
    EVP_CIPHER_CTX* ctx = For(password).Ctx(true);
    std::string out(plain.size() + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (!EVP_EncryptUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                           int(plain.size())) ||
        !EVP_EncryptFinal_ex(ctx, o + n1, &n2))
        throw OpenSslError("AES encryption failed");
    out.resize(size_t(n1 + n2));
    return Base64Encode(out);
}

std::optional<std::string> ValueCipher::Decrypt(const std::string& password, std::string_view base64,
                                                std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto raw = Base64Decode(base64);
    if (!raw) return fail("not Base64");
    if (raw->empty() || raw->size() % 16) return fail("not a whole number of cipher blocks");
    EVP_CIPHER_CTX* ctx = For(password).Ctx(false);
    std::string out(raw->size() + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (!EVP_DecryptUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(raw->data()),
                           int(raw->size())) ||
        !EVP_DecryptFinal_ex(ctx, o + n1, &n2)) {
        ERR_clear_error();  // a bad padding is expected input here, not a fault to keep queued
        return fail("cipher error (wrong key or damaged text)");
    }
    out.resize(size_t(n1 + n2));
    return out;
}

#endif

}  // namespace lumo
