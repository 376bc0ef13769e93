/*
 * Makes the service's keys and certificates with OpenSSL and writes a certificate to disk as PEM.
 * make() builds a self-signed authority, has it sign the server's certificate, and adds a
 * self-signed impostor for the same names. issue() does the work for all three, and passing an
 * issuer or not decides who signs. A failed step leaves the whole result empty, with an error text
 * that ends in OpenSSL's reason or "unknown error".
 */
#include "Certificates.h"

#include <cstdio>
#include <system_error>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace adservice {

namespace {

// Takes the oldest queued error, usually nearest the cause, and clears the rest so they cannot
// turn up in a later message.
std::string opensslError(const std::string& what) {
    unsigned long code = ERR_get_error();
    char text[256] = "unknown error";
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return what + ": " + text;
}

// Values such as "hash" and "keyid:always" are worked out from the certificates in the context, so
// the public key must be set before this is called. X509_add_ext stores a copy, so the local
// extension is freed either way.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A random 64-bit serial, so two runs never issue the same number under one name.
bool setRandomSerial(X509* cert) {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
    bytes[0] &= 0x7f;  // positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    if (!bn) return false;
    // The number is written into the certificate's own serial field, leaving only the BIGNUM to
    // free.
    bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

// A certificate for `key`, named `commonName`, issued by `issuer` (itself when none), valid from an
// hour ago (clocks differ a little) for thirty days.
Cert issue(EVP_PKEY* key, const char* commonName, bool authority, X509* issuer, EVP_PKEY* issuerKey) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    X509* c = cert.get();
    X509_NAME* name = X509_get_subject_name(c);
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require. The chain
    // stops at the first step that fails.
    bool ok = X509_set_version(c, 2) == 1 && setRandomSerial(c) && X509_gmtime_adj(X509_getm_notBefore(c), -3600) &&
              X509_gmtime_adj(X509_getm_notAfter(c), 30L * 24 * 3600) && X509_set_pubkey(c, key) == 1 &&
              X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>("Brasquel demo ad service"), -1, -1,
                                         0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                                         -1, -1, 0) == 1;
    // Without an issuer the certificate names itself. Its subject must be complete by now, since
    // the issuer name is copied from it.
    X509* signer = issuer ? issuer : c;
    ok = ok && X509_set_issuer_name(c, X509_get_subject_name(signer)) == 1;
    if (authority) {
        ok = ok && addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
             addExtension(c, signer, NID_subject_key_identifier, "hash");
    } else {
        ok = ok && addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(c, signer, NID_key_usage, "critical,digitalSignature") &&
             addExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(c, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
        // The identifier comes from the issuer's subject key identifier, which the authority was
        // given above; the self-signed impostor has no issuer to take it from.
        if (issuer) ok = ok && addExtension(c, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field above. X509_sign returns the
    // signature's length, hence the test for more than zero.
    ok = ok && X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    return ok ? std::move(cert) : nullptr;
}

}  // namespace

Certificates Certificates::make(std::string& error) {
    Certificates out;
    out.caKey.reset(EVP_EC_gen("P-256"));
    out.serverKey.reset(EVP_EC_gen("P-256"));
    out.impostorKey.reset(EVP_EC_gen("P-256"));
    if (!out.caKey || !out.serverKey || !out.impostorKey) {
        error = opensslError("could not make a key");
        return {};
    }
    out.ca = issue(out.caKey.get(), "Brasquel demo ad service authority", true, nullptr, nullptr);
    // issue() takes a null issuer to mean self-issued, so a failed authority must not be passed
    // on.
    if (out.ca) out.server = issue(out.serverKey.get(), "localhost", false, out.ca.get(), out.caKey.get());
    out.impostor = issue(out.impostorKey.get(), "localhost", false, nullptr, nullptr);
    if (!out.ca || !out.server || !out.impostor) {
        error = opensslError("could not make a certificate");
        return {};
    }
    return out;
}

bool writePem(const X509& cert, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder is missing, fopen fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    part += ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        error = "cannot write " + part.string();
        return false;
    }
    bool ok = PEM_write_X509(out, const_cast<X509*>(&cert)) == 1;
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here. fclose
    // stands first in the expression so that it runs even after a failed write.
    ok = std::fclose(out) == 0 && ok;
    if (ok) std::filesystem::rename(part, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace adservice
