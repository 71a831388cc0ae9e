// The RSA side of the request envelope: the server key as a PEM key file in the documents folder,
// and RSA encryption with PKCS#1 v1.5 padding through OpenSSL's EVP interface.
//
// The helper holds one key, the one most recently imported; every import replaces it. Requests
// write the server key to "MorloWiFi-RSAPublicKey" (createRSAPublicKey) and then encrypt the DES key
// with it (encryptByRsa, key type 0), so the file always holds the key of the latest request.
//
// A bad key never stops the process: import reports false and encryption gives nothing.
// Used on the main thread only (requests are built there); not thread-safe.
#pragma once

#include <openssl/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class CRSA {
public:
    // Key types: the public-key file (what every request uses) and the private-key file.
    static constexpr int kPublicKey = 0;
    static constexpr int kPrivateKey = 1;
    static constexpr const char* kPublicKeyFile = "MorloWiFi-RSAPublicKey";
    static constexpr const char* kPrivateKeyFile = "MorloWiFi-RSAPrivateKey";

    // The process-wide helper, keeping its key files in the sandbox's documents folder.
    static CRSA& shareInstance();
    // A helper of its own keeping its key files in `folder` (tests, benchmarks).
    static std::unique_ptr<CRSA> create(std::filesystem::path folder);
    ~CRSA();
    CRSA(const CRSA&) = delete;
    CRSA& operator=(const CRSA&) = delete;

    // Writes `keyText` (Base64 of a DER public key) in PEM form to the public key file, replacing it
    // atomically. A failed write is not reported: the import that follows fails instead.
    void createRSAPublicKey(std::string_view keyText);
    // PEM text of a Base64 public key: line breaks in `keyText` are dropped, body lines of 76.
    static std::string formatPublicKey(std::string_view keyText);
    // Reads the key file of `keyType` into the helper. False when the file cannot be opened or holds
    // no valid key; the current key is then left as it was.
    bool importRSAKeyWithType(int keyType);
    // Base64 text of the RSA cipher text of `text` (the low 8 bits of each UTF-16 unit, one block,
    // PKCS#1 v1.5). Key type 0 encrypts with the public key file's key; key type 1 with the private
    // key's (raw private operation). Nothing when the key cannot be imported or the text is too long.
    std::optional<std::string> encryptByRsa(std::string_view text, int keyType);
    // The inverse of encryptByRsa: key type 1 decrypts with the private key, key type 0 recovers
    // with the public key. Nothing on any failure.
    std::optional<std::string> decryptByRsa(std::string_view base64Text, int keyType);
    // The largest input in bytes for a padding kind (1 PKCS#1 v1.5 and 2: modulus less 11; other
    // kinds: the modulus size). 0 while no key is held.
    int getBlockSizeWithRSA_PADDING_TYPE(int padding) const;

    // Where the key files are.
    std::filesystem::path folder() const;

private:
    explicit CRSA(std::filesystem::path folder);
    std::filesystem::path keyFilePath(int keyType) const;
    std::optional<std::string> run(std::string_view input, int keyType, bool forward);

    std::filesystem::path m_folder;
    EVP_PKEY* m_key = nullptr;
    bool m_keyIsPrivate = false;
};

} // namespace veltrox
