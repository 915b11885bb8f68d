#pragma once
// The primitives a save file is sealed with: SHA-256, HKDF-SHA256 and
// AES-256-GCM, over OpenSSL's block functions rather than its EVP interface.
//
// Why: OpenSSL 3's EVP interface sets up its provider on first use (every
// algorithm's name and method table), about 2 ms of CPU that would fall on
// every launch, since a launch opens the player record. Save files need
// three fixed algorithms on a few kilobytes; these functions give the same
// bytes as EVP does (the tests hold them to it) without that set-up.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::crypto {

using Digest = std::array<unsigned char, 32>;
using Key = std::array<unsigned char, 32>;

Digest Sha256(std::string_view data);
Digest HmacSha256(std::string_view key, std::string_view data);
// RFC 5869 with SHA-256: extract with salt, expand with info to one key.
Key Hkdf(std::string_view secret, std::string_view salt, std::string_view info);

// AES-256-GCM with a 12-byte nonce and a 16-byte tag. `out` has room for
// `size` bytes and may be `in`. Both say whether they succeeded; Open fails
// when the tag does not hold, and `out` then holds nothing the caller may use.
bool SealGcm(const Key& key, const unsigned char* nonce, std::string_view aad, const unsigned char* in,
             std::size_t size, unsigned char* out, unsigned char* tag);
bool OpenGcm(const Key& key, const unsigned char* nonce, std::string_view aad, const unsigned char* in,
             std::size_t size, unsigned char* out, const unsigned char* tag);

}  // namespace engine::crypto
