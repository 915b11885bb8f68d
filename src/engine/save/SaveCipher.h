#pragma once
// The sealed form of a save file:
//
//   "TSSV"  version  salt(16)  nonce(12)  ciphertext  tag(16)
//
// AES-256-GCM with a key drawn from the password over the salt; the header is
// authenticated too. Any change to any byte, a cut, another password or
// another kind of file fails to open, so damage is seen as damage and never
// read as data. Every seal takes a fresh random salt and nonce.
//
// The version names the key derivation. Version 2 (every seal) draws the key
// by HKDF-SHA256: the password is a long random build setting, not a word a
// person chose, so stretching it guards nothing and only cost every launch
// tens of milliseconds. Version 1 (files of earlier builds) drew it by
// PBKDF2-HMAC-SHA256 with 100,000 rounds; such files still open.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveCipher {
public:
    static constexpr int VERSION = 2;
    static constexpr int STRETCHED_VERSION = 1;
    static constexpr int KDF_ITERATIONS = 100000;  // version 1

    // nullopt only when the system cannot give random bytes or the cipher fails.
    static std::optional<std::string> Seal(std::string_view plain, const std::string& password);
    static std::optional<std::string> Open(std::string_view sealed, const std::string& password);

    // A digest that tells passwords apart without keeping them (SHA-256).
    static std::string PasswordDigest(const std::string& password);

    // A cheap look at the header: does this look like a sealed file at all?
    static bool LooksSealed(std::string_view bytes);
    // The header's version of a sealed file; 0 when it does not look sealed.
    static int VersionOf(std::string_view bytes);
};

}  // namespace engine
