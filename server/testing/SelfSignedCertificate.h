#pragma once
// A throw-away certificate (by default for 127.0.0.1 and localhost), made at run time so
// that no key material is ever kept in the repository. Written as PEM files
// into a folder the caller owns.
#include <filesystem>
#include <string>

namespace testsrv {

class SelfSignedCertificate {
public:
    // The names the certificate vouches for, in OpenSSL's subjectAltName form.
    explicit SelfSignedCertificate(std::string names = "IP:127.0.0.1,DNS:localhost") : m_names(std::move(names)) {}

    // False when OpenSSL could not make or write the pair.
    bool WriteTo(const std::filesystem::path& folder);

    const std::filesystem::path& CertificatePath() const { return m_cert; }
    const std::filesystem::path& KeyPath() const { return m_key; }

private:
    std::string m_names;
    std::filesystem::path m_cert;
    std::filesystem::path m_key;
};

}  // namespace testsrv
