/*
 * Compares ValueCipher with answers from outside tools and with the OpenSSL library itself. A
 * key's hash plus a salt makes the password, the password and a second salt are stretched into an
 * AES key and starting vector, and the text is enciphered as UTF-16 bytes and written as Base64.
 * The known-answer file is read once and shared by the tests. Further tests cover the edges the
 * file does not reach: key lengths, padding, damaged text and strict Base64.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <sstream>

#include "platform/Settings.h"
#include "platform/Utf16.h"
#include "platform/ValueCipher.h"

namespace lumo {
namespace {

// tests/data/prefs_cipher_kat.txt was made by prefs_cipher_kat.sh with the openssl, iconv and
// md5sum tools; every line is "<kind> <hex or -> ... <expected>".
struct Kat {
    // The first is decimal text as it is added to the hash, the second is still hex and goes
    // through Unhex before use.
    std::string valueSalt, cipherSalt;
    std::vector<std::pair<std::string, std::string>> md5;  // bytes, digest
    std::vector<std::pair<std::string, std::string>> kdf;  // password, 48 derived bytes (hex)
    std::vector<std::tuple<std::string, std::string, std::string>> cipher;  // key, text, Base64
};

// A dash stands for an empty field, because reading by whitespace would skip a field that is
// really empty and shift the rest.
std::string Unhex(const std::string& field) {
    if (field == "-") return "";
    auto b = ValueCipher::FromHex(field);
    if (!b) throw std::runtime_error("bad hex in the known-answer file: " + field);
    return *b;
}

// Loaded at the first call and then kept. A file that cannot be opened leaves the lists empty
// without an error, so the tests check that there is something to compare. If Unhex throws, the
// static stays unset and the next call tries again.
const Kat& Answers() {
    static Kat kat = [] {
        Kat k;
        std::ifstream in(std::string(LUMO_TEST_DATA) + "/prefs_cipher_kat.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string kind, a, b, c;
            f >> kind >> a >> b >> c;
            if (kind == "salt")
                k.valueSalt = a, k.cipherSalt = b;
            else if (kind == "md5")
                k.md5.emplace_back(Unhex(a), b);
            else if (kind == "kdf")
                k.kdf.emplace_back(Unhex(a), b);
            else if (kind == "cipher")
                k.cipher.emplace_back(Unhex(a), Unhex(b), c);
        }
        return k;
    }();
    return kat;
}

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned, since a negative char would give a negative index. 0xAF
    // becomes "af", in lower case like the derived bytes in the file.
    for (unsigned char c : bytes) out += {d[c >> 4], d[c & 15]};
    return out;
}

TEST(ValueCipher, HashSumMatchesMd5sum) {
    ASSERT_FALSE(Answers().md5.empty());
    for (auto& [bytes, digest] : Answers().md5) EXPECT_EQ(ValueCipher::HashSum(bytes), digest) << bytes;
}

TEST(ValueCipher, DerivationAndCiphertextMatchOpenSslTools) {
    const Kat& kat = Answers();
    ASSERT_FALSE(kat.cipher.empty());
    // The two lists belong together by position: line i of one holds the password for line i of
    // the other.
    ASSERT_EQ(kat.kdf.size(), kat.cipher.size());
    ValueCipher cipher(Unhex(kat.cipherSalt));
    for (size_t i = 0; i < kat.cipher.size(); ++i) {
        auto& [key, text, expected] = kat.cipher[i];
        const std::string& password = kat.kdf[i].first;
        SCOPED_TRACE(key);
        EXPECT_EQ(password, ValueCipher::HashSum(key) + kat.valueSalt);
        // The 48 bytes are a 32-byte AES-256 key followed by the 16-byte starting vector.
        EXPECT_EQ(Hex(cipher.DerivedBytes(password)), kat.kdf[i].second);
        auto units = Utf16::FromUtf8(text);
        ASSERT_TRUE(units.has_value());
        std::string bytes = Utf16::ToBytesLE(*units);
        EXPECT_EQ(cipher.Encrypt(password, bytes), expected);
        auto back = cipher.Decrypt(password, expected);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, bytes);
    }
}

TEST(ValueCipher, DerivesOncePerPassword) {
    ValueCipher cipher("salt-of-13-by");
    std::string a1 = cipher.Encrypt("one", "x"), b = cipher.Encrypt("two", "x"),
                a2 = cipher.Encrypt("one", "x");
    EXPECT_EQ(cipher.derivations(), 2u);
    // The starting vector comes from the password too, so the same password and text give the same
    // ciphertext. The third call reuses the first derivation, hence 2 and not 3.
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);
    // Reusing a cached context must not carry state from one value into the next.
    EXPECT_EQ(cipher.Decrypt("one", a1), "x");
    // The text is 32 bytes long, exactly two blocks, so the padding adds a whole third one. It
    // runs on the context that has just handled a one-byte value.
    EXPECT_EQ(cipher.Decrypt("one", cipher.Encrypt("one", "longer than one block of sixteen")),
              "longer than one block of sixteen");
}

// The known answers cover the game's passwords and salt; the derivation must also agree with the
// library's own PBKDF2 where its key padding changes (an empty key, a full block, a hashed key), for
// other salts, iteration counts and lengths that end inside a block.
TEST(ValueCipher, DerivationAgreesWithTheLibraryAtEveryEdge) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t bytes;
    };
    // The key lengths 63, 64 and 65 surround the 64-byte block of HMAC-SHA1. SHA-1 gives 20 bytes
    // at a time, so 21 bytes need a second round for a single byte, and 20 * 9 + 3 = 183 bytes
    // need ten rounds with 3 bytes taken from the last.
    const Case cases[] = {
        {"", "salt-of-13-by", 1000, 48},
        {"x", "", 1, 20},
        {std::string(63, 'a'), "s", 2, 21},
        {std::string(64, 'b'), "salt-of-13-by", 1000, 48},
        {std::string(65, 'c'), std::string(70, 's'), 3, 60},
        {std::string(200, '\xff'), std::string("\0\1\2", 3), 17, 7},
        {"more blocks than are worked side by side", "salt", 5, 20 * 9 + 3},
    };
    for (const Case& c : cases) {
        // Names the length rather than the password, which may be long or unprintable.
        SCOPED_TRACE(std::to_string(c.password.size()) + " byte password, " + std::to_string(c.iterations) +
                     " iterations");
        std::string theirs(c.bytes, '\0');
        ASSERT_TRUE(PKCS5_PBKDF2_HMAC(c.password.data(), int(c.password.size()),
                                      reinterpret_cast<const unsigned char*>(c.salt.data()),
                                      int(c.salt.size()), c.iterations, EVP_sha1(), int(theirs.size()),
                                      reinterpret_cast<unsigned char*>(theirs.data())));
        // On the processor's SHA instructions (where it has them) and on the library's own step.
        for (bool shaExtensions : {true, false}) {
            std::string ours(c.bytes, '\0');
            ValueCipher::Derive(c.password, c.salt, c.iterations,
                                reinterpret_cast<unsigned char*>(ours.data()), ours.size(), shaExtensions);
            EXPECT_EQ(Hex(ours), Hex(theirs)) << (shaExtensions ? "SHA instructions" : "library step");
        }
    }
}

TEST(ValueCipher, RefusesTextThatIsNotItsCiphertext) {
    ValueCipher cipher("salt-of-13-by");
    std::string good = cipher.Encrypt("pw", "hello");
    struct Case {
        std::string text;
        std::string password;
        std::string reason;
    };
    // An empty text fails because padding makes even an empty value one block long. The space
    // replaces a character, so the length stays right and the space itself is refused. "12345" is
    // proper Base64 but holds 5 bytes, not a multiple of 16. The wrong password is noticed through
    // the padding, which a wrong key can satisfy by chance, so a changed salt or text may need
    // another password here.
    const Case cases[] = {
        {"", "pw", "whole number"},
        {"not base64!!", "pw", "not Base64"},
        {good.substr(0, good.size() - 1), "pw", "not Base64"},
        {" " + good.substr(1), "pw", "not Base64"},
        {ValueCipher::Base64Encode("12345"), "pw", "whole number"},
        {good, "other password", "cipher error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(cipher.Decrypt(c.password, c.text, &why).has_value());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// The padding is taken or refused exactly as OpenSSL's own decryption takes or refuses it: each
// plain text here is enciphered without padding, so its last bytes stand for the padding.
TEST(ValueCipher, PaddingIsCheckedAsOpenSslChecksIt) {
    ValueCipher cipher("salt-of-13-by");
    const std::string material = cipher.DerivedBytes("pw");
    // Points into material, which has to stay alive and unchanged while rawCipher is in use.
    const auto* key = reinterpret_cast<const unsigned char*>(material.data());
    auto rawCipher = [&](const std::string& plain, bool encrypt, bool pad, std::string& out) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // Leaves room beyond the input for a last block of padding. The real length is set from
        // the two counts at the end.
        out.assign(plain.size() + 32, '\0');
        int n1 = 0, n2 = 0;
        bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, key + 32, encrypt) &&
                  EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0) &&
                  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                                   reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size())) &&
                  EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
        EVP_CIPHER_CTX_free(ctx);
        out.resize(size_t(n1 + n2));
        return ok;
    };
    // Blocks of text with these bytes last.
    auto ending = [](size_t length, std::initializer_list<int> last) {
        std::string t(length - last.size(), 'a');
        for (int b : last) t += char(b);
        return t;
    };
    // The last byte n claims that n bytes of value n close the text, with n from 1 to 16. {2, 2}
    // passes and leaves 14 bytes, {1, 2} fails on the byte before, and 0 and 17 are out of range.
    // Sixteen 16s are all padding and leave an empty text, while {15, 16} fails because the whole
    // last block would have to be 16s.
    const std::string plains[] = {
        ending(16, {1}),    ending(16, {0}),       ending(16, {17}),      ending(16, {2, 2}),
        ending(16, {1, 2}), std::string(16, 16),   ending(32, {15, 16}),  std::string(32, 16),
        ending(32, {5}),    ending(32, {3, 3, 3}), ending(32, {3, 4, 3}),
    };
    for (const std::string& plain : plains) {
        SCOPED_TRACE(Hex(plain));
        std::string enciphered, theirs;
        ASSERT_TRUE(rawCipher(plain, true, false, enciphered));
        // The library's own verdict is the expected result, so the table does not state which rows
        // are good.
        const bool theyTakeIt = rawCipher(enciphered, false, true, theirs);
        const auto ours = cipher.Decrypt("pw", ValueCipher::Base64Encode(enciphered));
        EXPECT_EQ(ours.has_value(), theyTakeIt);
        if (ours && theyTakeIt) EXPECT_EQ(Hex(*ours), Hex(theirs));
    }
}

TEST(ValueCipher, Base64IsStrictStandardAlphabet) {
    // FB FF 00 splits into the six-bit values 62, 63, 60 and 0, which brings in both + and /.
    const std::pair<std::string, std::string> round[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xFB\xFF\0", 3), "+/8A"}};
    for (auto& [bytes, text] : round) {
        EXPECT_EQ(ValueCipher::Base64Encode(bytes), text);
        EXPECT_EQ(ValueCipher::Base64Decode(text), bytes);
    }
    // In turn: a wrong length, a trailing newline, one character that is too little for a byte,
    // padding in the middle, the URL alphabet and a space inside.
    for (std::string bad : {"Zg=", "Zg==\n", "Z===", "Zm=v", "-_8A", "Zm9v Zm9v"})
        EXPECT_FALSE(ValueCipher::Base64Decode(bad).has_value()) << bad;
}

TEST(ValueCipher, ShippedSettingsHoldTheSaltsTheAnswersWereMadeWith) {
    // Changing either salt makes every stored value of every player unreadable.
    Settings s = Settings::Load(std::string(LUMO_RESOURCE_DIR) + "/settings.json");
    // The setting is a number and the file holds its digits, so it is compared as text. The cipher
    // salt is hex on both sides.
    EXPECT_EQ(std::to_string(s.RequireInt("prefs.value_salt")), Answers().valueSalt);
    EXPECT_EQ(s.RequireString("prefs.cipher_salt"), Answers().cipherSalt);
    EXPECT_EQ(Unhex(Answers().cipherSalt).size(), 13u);
}

}  // namespace
}  // namespace lumo
