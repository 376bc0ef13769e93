#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace adservice {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The service's own certificates, made anew at every start and never written with their keys: a
// certificate authority that clients are given to trust, the service's certificate for localhost,
// 127.0.0.1 and ::1 issued by it, and an impostor's certificate for the same names that nobody
// issued, shown when the service is told to present a wrong certificate.
struct Certificates {
    Key caKey;
    Cert ca;
    Key serverKey;
    Cert server;
    Key impostorKey;
    Cert impostor;

    // Empty pointers and `error` set when OpenSSL could not make them.
    static Certificates make(std::string& error);
};

// Writes a certificate as PEM, through a file beside it that is renamed into place, so a reader
// never sees half of one; false and `error` set when it cannot.
bool writePem(const X509& cert, const std::filesystem::path& file, std::string& error);

}  // namespace adservice
