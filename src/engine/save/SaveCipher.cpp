#include "engine/save/SaveCipher.h"

#include "engine/save/FileCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'T', 'S', 'S', 'V'};
constexpr std::size_t SALT_SIZE = 16;
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;
constexpr std::size_t KEY_SIZE = 32;
constexpr std::size_t HEADER_SIZE = sizeof(MAGIC) + 1 + SALT_SIZE + NONCE_SIZE;
constexpr std::size_t MAX_CACHED_KEYS = 16;

using Key = crypto::Key;

// A version 1 key costs tens of milliseconds on purpose. Files of one
// earlier run share one salt, so keys are kept per password and salt and
// such a file costs its derivation once per process. The password itself is
// not kept: the cache is indexed by its digest.
struct KeyCache {
    std::mutex Mutex;
    std::map<std::string, Key> Keys;

    ~KeyCache() {
        for (auto& [id, key] : Keys) OPENSSL_cleanse(key.data(), key.size());
    }
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

std::optional<Key> StretchedKey(const std::string& password, const unsigned char* salt) {
    KeyCache& cache = Cache();
    const std::string id = SaveCipher::PasswordDigest(password) + std::string(reinterpret_cast<const char*>(salt), SALT_SIZE);
    {
        std::lock_guard lock(cache.Mutex);
        if (auto it = cache.Keys.find(id); it != cache.Keys.end()) return it->second;
    }
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, SALT_SIZE,
                          SaveCipher::KDF_ITERATIONS, EVP_sha256(), KEY_SIZE, key.data()) != 1)
        return std::nullopt;
    std::lock_guard lock(cache.Mutex);
    if (cache.Keys.size() >= MAX_CACHED_KEYS) {
        for (auto& [oldId, oldKey] : cache.Keys) OPENSSL_cleanse(oldKey.data(), oldKey.size());
        cache.Keys.clear();
    }
    cache.Keys.emplace(id, key);
    return key;
}

std::optional<Key> ExpandedKey(const std::string& password, const unsigned char* salt) {
    static constexpr char INFO[] = "TSSV2 file key";
    return crypto::Hkdf(password, {reinterpret_cast<const char*>(salt), SALT_SIZE}, {INFO, sizeof(INFO) - 1});
}

std::optional<Key> DeriveKey(int version, const std::string& password, const unsigned char* salt) {
    return version == SaveCipher::STRETCHED_VERSION ? StretchedKey(password, salt) : ExpandedKey(password, salt);
}

// Salts and nonces come from the kernel's generator: OpenSSL's own would
// first have to set itself up (fetch, seed and instantiate its generators),
// which costs a launch more than all the sealing it does.
bool FillRandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return RAND_bytes(out, static_cast<int>(size)) == 1;
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

int SaveCipher::VersionOf(std::string_view bytes) {
    if (bytes.size() < HEADER_SIZE + TAG_SIZE || std::memcmp(bytes.data(), MAGIC, sizeof(MAGIC)) != 0) return 0;
    const int version = static_cast<unsigned char>(bytes[sizeof(MAGIC)]);
    return version == VERSION || version == STRETCHED_VERSION ? version : 0;
}

std::string SaveCipher::PasswordDigest(const std::string& password) {
    const crypto::Digest digest = crypto::Sha256(password);
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

bool SaveCipher::LooksSealed(std::string_view bytes) { return VersionOf(bytes) != 0; }

std::optional<std::string> SaveCipher::Seal(std::string_view plain, const std::string& password) {
    std::string out(HEADER_SIZE + plain.size() + TAG_SIZE, '\0');
    std::memcpy(out.data(), MAGIC, sizeof(MAGIC));
    out[sizeof(MAGIC)] = static_cast<char>(VERSION);
    unsigned char* salt = Bytes(out) + sizeof(MAGIC) + 1;
    unsigned char* nonce = salt + SALT_SIZE;
    if (!FillRandom(salt, SALT_SIZE + NONCE_SIZE)) return std::nullopt;
    const auto key = DeriveKey(VERSION, password, salt);
    if (!key) return std::nullopt;

    unsigned char* body = Bytes(out) + HEADER_SIZE;
    // The header is authenticated with the body: a changed version or salt fails the tag.
    if (!crypto::SealGcm(*key, nonce, {out.data(), HEADER_SIZE}, Bytes(plain), plain.size(), body, body + plain.size()))
        return std::nullopt;
    return out;
}

std::optional<std::string> SaveCipher::Open(std::string_view sealed, const std::string& password) {
    const int version = VersionOf(sealed);
    if (version == 0) return std::nullopt;
    const auto* salt = Bytes(sealed) + sizeof(MAGIC) + 1;
    const auto* nonce = salt + SALT_SIZE;
    const std::size_t bodySize = sealed.size() - HEADER_SIZE - TAG_SIZE;
    const auto* body = Bytes(sealed) + HEADER_SIZE;
    const auto key = DeriveKey(version, password, salt);
    if (!key) return std::nullopt;

    std::string plain(bodySize, '\0');
    if (!crypto::OpenGcm(*key, nonce, sealed.substr(0, HEADER_SIZE), body, bodySize, Bytes(plain), body + bodySize)) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace engine
