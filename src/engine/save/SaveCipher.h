#pragma once
// The sealed form of a save file:
//
//   "TSSV"  version(1)  salt(16)  nonce(12)  ciphertext  tag(16)
//
// AES-256-GCM with a key drawn from the password by PBKDF2-HMAC-SHA256 over
// the salt; the header is authenticated too. Any change to any byte, a cut,
// another password or another kind of file fails to open, so damage is seen
// as damage and never read as data. Every seal takes a fresh random nonce.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveCipher {
public:
    static constexpr int VERSION = 1;
    static constexpr int KDF_ITERATIONS = 100000;

    // nullopt only when the system cannot give random bytes or the cipher fails.
    static std::optional<std::string> Seal(std::string_view plain, const std::string& password);
    static std::optional<std::string> Open(std::string_view sealed, const std::string& password);

    // A cheap look at the header: does this look like a sealed file at all?
    static bool LooksSealed(std::string_view bytes);
};

}  // namespace engine
