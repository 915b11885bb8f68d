// The block functions used here (AES_set_encrypt_key, SHA256_Init, ...) are
// marked deprecated in OpenSSL 3 in favour of EVP; they remain its own,
// tested implementations, and they need no provider set-up.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "engine/save/FileCrypto.h"

#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/modes.h>
#include <openssl/sha.h>

#include <cstring>
#include <string>

namespace engine::crypto {
namespace {

constexpr std::size_t BLOCK = SHA256_CBLOCK;  // 64
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
std::string_view Text(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// SHA-256 of a followed by b.
Digest Sha256Of(std::string_view a, std::string_view b) {
    Digest digest{};
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, a.data(), a.size());
    SHA256_Update(&context, b.data(), b.size());
    SHA256_Final(digest.data(), &context);
    OPENSSL_cleanse(&context, sizeof(context));
    return digest;
}

// An AES key schedule and a GCM state that wipe themselves when done (the
// state is OpenSSL's to allocate, and it clears it as it frees it).
class Gcm {
public:
    Gcm(const Key& key, const unsigned char* nonce, std::string_view aad) {
        AES_set_encrypt_key(key.data(), 256, &m_schedule);
        m_gcm = CRYPTO_gcm128_new(&m_schedule, reinterpret_cast<block128_f>(AES_encrypt));
        if (!m_gcm) return;
        CRYPTO_gcm128_setiv(m_gcm, nonce, NONCE_SIZE);
        m_ok = CRYPTO_gcm128_aad(m_gcm, Bytes(aad), aad.size()) == 0;
    }
    ~Gcm() {
        if (m_gcm) CRYPTO_gcm128_release(m_gcm);
        OPENSSL_cleanse(&m_schedule, sizeof(m_schedule));
    }
    Gcm(const Gcm&) = delete;
    Gcm& operator=(const Gcm&) = delete;

    bool ok() const { return m_ok; }
    GCM128_CONTEXT* state() { return m_gcm; }

private:
    AES_KEY m_schedule{};
    GCM128_CONTEXT* m_gcm = nullptr;
    bool m_ok = false;
};

}  // namespace

Digest Sha256(std::string_view data) { return Sha256Of({}, data); }

Digest HmacSha256(std::string_view key, std::string_view data) {
    unsigned char block[BLOCK] = {};
    if (key.size() > BLOCK) {
        const Digest hashed = Sha256(key);
        std::memcpy(block, hashed.data(), hashed.size());
    } else {
        std::memcpy(block, key.data(), key.size());
    }
    unsigned char pad[BLOCK];
    for (std::size_t i = 0; i < BLOCK; ++i) pad[i] = block[i] ^ 0x36;
    Digest inner = Sha256Of(Text(pad, BLOCK), data);
    for (std::size_t i = 0; i < BLOCK; ++i) pad[i] = block[i] ^ 0x5c;
    const Digest outer = Sha256Of(Text(pad, BLOCK), Text(inner.data(), inner.size()));
    OPENSSL_cleanse(block, sizeof(block));
    OPENSSL_cleanse(pad, sizeof(pad));
    OPENSSL_cleanse(inner.data(), inner.size());
    return outer;
}

Key Hkdf(std::string_view secret, std::string_view salt, std::string_view info) {
    // One 32-byte block of output: T(1) = HMAC(PRK, info || 0x01).
    Digest prk = HmacSha256(salt, secret);
    std::string message(info);
    message += '\x01';
    const Key key = HmacSha256(Text(prk.data(), prk.size()), message);
    OPENSSL_cleanse(prk.data(), prk.size());
    return key;
}

bool SealGcm(const Key& key, const unsigned char* nonce, std::string_view aad, const unsigned char* in,
             std::size_t size, unsigned char* out, unsigned char* tag) {
    Gcm gcm(key, nonce, aad);
    if (!gcm.ok() || CRYPTO_gcm128_encrypt(gcm.state(), in, out, size) != 0) return false;
    CRYPTO_gcm128_tag(gcm.state(), tag, TAG_SIZE);
    return true;
}

bool OpenGcm(const Key& key, const unsigned char* nonce, std::string_view aad, const unsigned char* in,
             std::size_t size, unsigned char* out, const unsigned char* tag) {
    Gcm gcm(key, nonce, aad);
    if (!gcm.ok() || CRYPTO_gcm128_decrypt(gcm.state(), in, out, size) != 0) return false;
    return CRYPTO_gcm128_finish(gcm.state(), tag, TAG_SIZE) == 0;
}

}  // namespace engine::crypto
