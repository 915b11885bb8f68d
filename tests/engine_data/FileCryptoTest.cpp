// The save file primitives give the bytes OpenSSL's EVP interface gives, so
// files sealed by either open with the other, and known answers hold.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>
#include <string>
#include <vector>

#include "engine/save/FileCrypto.h"

using namespace engine::crypto;

namespace {

// Writes two lowercase digits per byte, high nibble first: 0xba gives 0xba >> 4 = 11, 'b', then
// 0xba & 15 = 10, 'a'. Digests and tags are compared as such text so that a mismatch prints
// readably.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += DIGITS[bytes[i] >> 4];
        out += DIGITS[bytes[i] & 15];
    }
    return out;
}
template <class A>
std::string Hex(const A& array) {
    return Hex(array.data(), array.size());
}
// Takes ints because a value such as 0xf0 would be a narrowing error in a list of signed chars.
// The length comes from the list, so the leading zero byte of the salt below is kept, where a
// plain string literal would end at it.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}
// The caller's generator is advanced by one draw per byte, so successive calls give different
// data. The standard fixes mt19937's sequence for a given seed, so a failure repeats with the same
// bytes.
std::vector<unsigned char> Random(std::size_t size, std::mt19937& rng) {
    std::vector<unsigned char> out(size);
    for (auto& b : out) b = static_cast<unsigned char>(rng());
    return out;
}

// The reference: AES-256-GCM through EVP, 12-byte nonce, aad, 16-byte tag.
bool EvpGcm(bool seal, const Key& key, const unsigned char* nonce, const std::string& aad,
            const std::vector<unsigned char>& in, std::vector<unsigned char>& out, unsigned char* tag) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The 16 spare bytes keep out.data() non-null for an empty input. EVP takes a null output
    // pointer in GCM mode to mean that the input is additional data.
    out.assign(in.size() + 16, 0);
    int length = 0, total = 0;
    // The order matters: key and nonce first, then the aad through a null output, then the text.
    // No nonce length is set because EVP's GCM default is already 12 bytes.
    bool ok = EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, key.data(), nonce, seal ? 1 : 0) == 1 &&
              EVP_CipherUpdate(context, nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                               static_cast<int>(aad.size())) == 1 &&
              EVP_CipherUpdate(context, out.data(), &length, in.data(), static_cast<int>(in.size())) == 1;
    // The text update wrote `length` last, over the aad's count, so this is the offset at which
    // the final call continues.
    total = length;
    // When opening, the tag has to be in place before the final call, which compares it and fails
    // on a mismatch. When sealing, the tag exists only after that call, hence the second control
    // call below it.
    if (ok && !seal) ok = EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16, tag) == 1;
    ok = ok && EVP_CipherFinal_ex(context, out.data() + total, &length) == 1;
    if (ok && seal) ok = EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, tag) == 1;
    EVP_CIPHER_CTX_free(context);
    out.resize(in.size());
    return ok;
}

}  // namespace

TEST(FileCrypto, KnownAnswers) {
    EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231 test case 2 and case 6 (a key longer than a block).
    EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes exceed SHA-256's 64-byte block, so this key has to be hashed down to 32 bytes
    // before padding.
    EXPECT_EQ(Hex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // RFC 5869 test case 1, the first 32 bytes of its output.
    EXPECT_EQ(Hex(Hkdf(std::string(22, '\x0b'), Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                       Bytes({0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9}))),
              "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf");
}

TEST(FileCrypto, HmacMatchesOpenSslForEveryKeyLength) {
    std::mt19937 rng(7);
    // Keys up to 64 bytes are zero-padded to the block and longer ones are hashed first, so 63, 64
    // and 65 sit on both sides of that switch.
    for (std::size_t keySize : {0u, 1u, 32u, 63u, 64u, 65u, 200u}) {
        const auto key = Random(keySize, rng), data = Random(100, rng);
        unsigned char want[32];
        unsigned int length = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), want, &length);
        const std::string k(key.begin(), key.end()), d(data.begin(), data.end());
        EXPECT_EQ(Hex(HmacSha256(k, d)), Hex(want, length)) << keySize;
    }
}

// Sealed here, opened by EVP and the other way round, at sizes around the
// block size; a changed byte anywhere fails to open.
TEST(FileCrypto, GcmAgreesWithOpenSslBothWaysAndRefusesAnyChange) {
    std::mt19937 rng(11);
    // 15 and 17 leave a partial last AES block, and 0 leaves the tag to cover the aad alone.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u, 4096u}) {
        SCOPED_TRACE(size);
        Key key;
        for (auto& b : key) b = static_cast<unsigned char>(rng());
        const auto nonce = Random(12, rng), plain = Random(size, rng);
        const std::string aad = "TSSV header";

        // SealGcm writes through a bare pointer, so `ours` needs its full size beforehand; EvpGcm
        // sizes `theirs` itself.
        std::vector<unsigned char> ours(size), theirs;
        unsigned char ourTag[16], theirTag[16];
        ASSERT_TRUE(SealGcm(key, nonce.data(), aad, plain.data(), size, ours.data(), ourTag));
        ASSERT_TRUE(EvpGcm(true, key, nonce.data(), aad, plain, theirs, theirTag));
        EXPECT_EQ(Hex(ours.data(), size), Hex(theirs.data(), size));
        EXPECT_EQ(Hex(ourTag, 16), Hex(theirTag, 16));

        std::vector<unsigned char> back(size), evpBack;
        EXPECT_TRUE(OpenGcm(key, nonce.data(), aad, theirs.data(), size, back.data(), theirTag));
        EXPECT_EQ(back, plain);
        EXPECT_TRUE(EvpGcm(false, key, nonce.data(), aad, ours, evpBack, ourTag));
        EXPECT_EQ(evpBack, plain);

        unsigned char badTag[16];
        std::copy(ourTag, ourTag + 16, badTag);
        // One bit of the last tag byte changes, which a comparison stopping short of 16 bytes
        // would miss.
        badTag[15] ^= 1;
        EXPECT_FALSE(OpenGcm(key, nonce.data(), aad, ours.data(), size, back.data(), badTag));
        EXPECT_FALSE(OpenGcm(key, nonce.data(), "TSSV headeR", ours.data(), size, back.data(), ourTag));
        // An empty text has no byte to change. Otherwise size / 2 stays in range: 1 gives index 0,
        // 17 gives index 8.
        if (size > 0) {
            auto changed = ours;
            changed[size / 2] ^= 0x80;
            EXPECT_FALSE(OpenGcm(key, nonce.data(), aad, changed.data(), size, back.data(), ourTag));
        }
    }
}
