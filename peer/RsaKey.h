// An RSA key pair held by the operator side: the built-in server key read from its PEM file, or a
// session key made for a log-on. The app only ever sees the public half, as Base64 DER
// (SubjectPublicKeyInfo).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace peer {

class RsaKey {
public:
    ~RsaKey();
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    // Throws std::runtime_error when the file cannot be read or holds no private key.
    static std::shared_ptr<RsaKey> fromPrivatePemFile(const std::filesystem::path& file);
    static std::shared_ptr<RsaKey> generate(int bits);
    // A public key only (Base64 DER SubjectPublicKeyInfo), for encrypting; nothing when it is no key.
    static std::shared_ptr<RsaKey> fromPublicKeyBase64(const std::string& base64);
    // The n-th key of a process-wide list of fresh 1024-bit keys, made on first use. Making a key takes
    // a noticeable time, so peers in one test program share the list.
    static std::shared_ptr<RsaKey> pooled(size_t n);

    // Base64 of the DER SubjectPublicKeyInfo (216 characters for a 1024-bit key).
    const std::string& publicKeyBase64() const { return publicBase64; }
    // PKCS#1 v1.5 private decryption; nothing when the block was not made for this key.
    std::optional<std::string> decrypt(std::string_view cipher) const;
    // PKCS#1 v1.5 public encryption (tests use it to build envelopes).
    std::string encrypt(std::string_view plain) const;
    int sizeInBytes() const;

private:
    struct Impl;
    explicit RsaKey(std::unique_ptr<Impl> impl);
    std::optional<std::string> transform(bool encrypting, std::string_view input) const;
    std::unique_ptr<Impl> impl;
    std::string publicBase64;
};

} // namespace peer
