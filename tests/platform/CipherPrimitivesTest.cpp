/*
 * Holds the program's own MD5, SHA-1, AES-256 and Base64 against OpenSSL, which serves as the
 * reference. Inputs come from Bytes, which repeats for the same length and seed, so a failing case
 * can be run again from its trace. Digests and blocks are compared as hex text, which keeps a
 * mismatch readable.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <string>

#include "platform/Aes256.h"
#include "platform/Md5.h"
#include "platform/Sha1.h"
#include "platform/ValueCipher.h"

namespace lumo {
namespace {

// Bytes from a fixed xorshift sequence: the same inputs on every run.
std::string Bytes(size_t n, uint32_t seed) {
    std::string out(n, '\0');
    // A xorshift that starts at 0 stays at 0 for good, so the + 1 lets seed 0 begin at 1. The
    // multiplication moves neighbouring seeds far apart.
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x >> 24);
    }
    return out;
}

std::string Hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // High half first, so the byte 0xa5 becomes "a5".
    for (size_t i = 0; i < n; ++i) out += {d[p[i] >> 4], d[p[i] & 15]};
    return out;
}

std::string LibraryDigest(const EVP_MD* md, const std::string& data) {
    // Sized for the largest digest OpenSSL has; n receives the real length, 16 bytes for MD5 and
    // 20 for SHA-1.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EXPECT_TRUE(EVP_Digest(data.data(), data.size(), out, &n, md, nullptr));
    return Hex(out, n);
}

// Every length up to a few blocks, the padding's edges among them (55, 56, 63, 64, 119, 120 ...).
TEST(CipherPrimitives, DigestsAgreeWithOpenSslAtEveryLength) {
    // Padding adds one byte and an 8-byte length, so 55 bytes still fit one block (55 + 1 + 8 =
    // 64) and 56 need a second.
    for (size_t n = 0; n <= 200; ++n) {
        SCOPED_TRACE(std::to_string(n) + " bytes");
        const std::string data = Bytes(n, uint32_t(n));
        unsigned char md5[Md5::kDigestBytes], sha1[Sha1::kDigestBytes];
        Md5::Hash(data.data(), data.size(), md5);
        Sha1::Hash(data.data(), data.size(), sha1);
        EXPECT_EQ(Hex(md5, sizeof md5), LibraryDigest(EVP_md5(), data));
        EXPECT_EQ(Hex(sha1, sizeof sha1), LibraryDigest(EVP_sha1(), data));
        // Fed in two pieces, and went on from a state kept after the first block.
        for (size_t cut : {size_t(0), n / 3, n}) {
            // Cuts at 0 and n make one of the updates empty. At n = 200 the cut is 66, which
            // leaves two bytes waiting in the buffer when the second piece arrives.
            Sha1 pieces;
            pieces.Update(data.data(), cut);
            pieces.Update(data.data() + cut, n - cut);
            unsigned char again[Sha1::kDigestBytes];
            pieces.Final(again);
            EXPECT_EQ(Hex(again, sizeof again), Hex(sha1, sizeof sha1)) << "cut at " << cut;
        }
        if (n >= Sha1::kBlockBytes) {
            Sha1::State state = Sha1::kStart;
            Sha1::Compress(state, reinterpret_cast<const unsigned char*>(data.data()));
            // The second argument is the number of bytes already hashed. SHA-1's padding ends with
            // the length of the whole message, so without it the digest would be wrong even with
            // the right state.
            Sha1 rest(state, Sha1::kBlockBytes);
            rest.Update(data.data() + Sha1::kBlockBytes, n - Sha1::kBlockBytes);
            unsigned char again[Sha1::kDigestBytes];
            rest.Final(again);
            EXPECT_EQ(Hex(again, sizeof again), Hex(sha1, sizeof sha1)) << "from a kept state";
        }
    }
}

TEST(CipherPrimitives, AesMatchesTheStandardAndOpenSsl) {
    // FIPS-197, appendix C.3.
    unsigned char key[32], plain[16], out[16], back[16];
    for (int i = 0; i < 32; ++i) key[i] = uint8_t(i);
    // Gives 00, 11, 22 up to ff; the last, 15 * 17 = 255, just fits a byte.
    for (int i = 0; i < 16; ++i) plain[i] = uint8_t(i * 0x11);
    // On the processor's AES instructions (where it has them) and on the tables.
    for (bool instructions : {true, false}) {
        SCOPED_TRACE(instructions ? "AES instructions" : "tables");
        Aes256 standard(key, instructions);
        standard.EncryptBlock(plain, out);
        EXPECT_EQ(Hex(out, 16), "8ea2b7ca516745bfeafc49904b496089");
        standard.DecryptBlock(out, back);
        EXPECT_EQ(Hex(back, 16), Hex(plain, 16));
    }

    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        // Seeds stop at 50, so the offset of 1000 keeps a key and its data from ever starting at
        // the same seed.
        const std::string k = Bytes(32, seed), blocks = Bytes(64, seed + 1000);
        const auto* kp = reinterpret_cast<const unsigned char*>(k.data());
        const auto* bp = reinterpret_cast<const unsigned char*>(blocks.data());
        Aes256 fast(kp, true), tables(kp, false);
        // The same random blocks are used as input both ways. Any 16 bytes are a valid block to
        // decrypt, so decryption is tested without relying on our own encryption.
        for (bool encrypt : {true, false}) {
            EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
            unsigned char theirs[64];
            int n = 0;
            // ECB treats each block by itself, so one call over 64 bytes can be compared with four
            // single-block calls.
            ASSERT_TRUE(EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, kp, nullptr, encrypt));
            // With padding on, OpenSSL would hold back the last block when decrypting, and theirs
            // would be filled only up to 48 bytes.
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            ASSERT_TRUE(EVP_CipherUpdate(ctx, theirs, &n, bp, 64));
            EVP_CIPHER_CTX_free(ctx);
            for (const Aes256* aes : {&fast, &tables})
                for (int b = 0; b < 4; ++b) {
                    unsigned char ours[16];
                    if (encrypt)
                        aes->EncryptBlock(bp + 16 * b, ours);
                    else
                        aes->DecryptBlock(bp + 16 * b, ours);
                    EXPECT_EQ(Hex(ours, 16), Hex(theirs + 16 * b, 16))
                        << (encrypt ? "encrypt" : "decrypt")
                        << (aes == &fast ? " (instructions)" : " (tables)");
                }
        }
    }
}

TEST(CipherPrimitives, Base64AgreesWithOpenSsl) {
    for (size_t n = 0; n <= 64; ++n) {
        SCOPED_TRACE(n);
        const std::string data = Bytes(n, uint32_t(n + 7));
        // Four characters for every three bytes begun, plus one for the zero EVP_EncodeBlock
        // writes at the end: n = 7 gives 4 * 3 + 1 = 13. The returned length leaves that zero out,
        // so the resize drops it.
        std::string theirs(4 * ((n + 2) / 3) + 1, '\0');
        const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(theirs.data()),
                                        reinterpret_cast<const unsigned char*>(data.data()), int(n));
        theirs.resize(size_t(len));
        EXPECT_EQ(ValueCipher::Base64Encode(data), theirs);
        // Decodes OpenSSL's text and not our own, so an error shared by our encoder and decoder
        // cannot cancel out.
        EXPECT_EQ(ValueCipher::Base64Decode(theirs), data);
    }
}

}  // namespace
}  // namespace lumo
