/*
 * Wraps an OpenSSL key in a shared object and encodes its public half once, at construction. The
 * factories load, generate or decode a key, check it and pass it to the private constructor.
 * Encryption and decryption share one routine, which makes a new OpenSSL context for each call and
 * keeps no state between calls.
 */
#include "peer/RsaKey.h"

#include "peer/Codec.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace peer {

struct RsaKey::Impl {
    EVP_PKEY* key = nullptr;
    // EVP_PKEY_free accepts null, so an Impl whose key failed to load needs no check.
    ~Impl() { EVP_PKEY_free(key); }
};

RsaKey::RsaKey(std::unique_ptr<Impl> i) : impl(std::move(i)) {
    unsigned char* der = nullptr;
    // Since der starts as null, i2d_PUBKEY allocates the buffer itself, and OPENSSL_free has to
    // release it.
    int len = i2d_PUBKEY(impl->key, &der);
    if (len <= 0) throw std::runtime_error("cannot encode the public key");
    publicBase64 = Codec::base64Encode(std::string_view(reinterpret_cast<const char*>(der), len));
    OPENSSL_free(der);
}

RsaKey::~RsaKey() = default;

std::shared_ptr<RsaKey> RsaKey::fromPrivatePemFile(const std::filesystem::path& file) {
    BIO* bio = BIO_new_file(file.c_str(), "r");
    if (!bio) throw std::runtime_error("cannot open the key file " + file.string());
    auto impl = std::make_unique<Impl>();
    impl->key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!impl->key || EVP_PKEY_get_base_id(impl->key) != EVP_PKEY_RSA)
        throw std::runtime_error("no RSA private key in " + file.string());
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<RsaKey>(new RsaKey(std::move(impl)));
}

std::shared_ptr<RsaKey> RsaKey::generate(int bits) {
    auto impl = std::make_unique<Impl>();
    impl->key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
    if (!impl->key) throw std::runtime_error("RSA key generation failed");
    return std::shared_ptr<RsaKey>(new RsaKey(std::move(impl)));
}

std::shared_ptr<RsaKey> RsaKey::fromPublicKeyBase64(const std::string& base64) {
    auto der = Codec::base64Decode(base64);
    if (!der) return nullptr;
    // d2i_PUBKEY advances the pointer it is given, so it works on this local one.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    auto impl = std::make_unique<Impl>();
    impl->key = d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der->size()));
    if (!impl->key || EVP_PKEY_get_base_id(impl->key) != EVP_PKEY_RSA) return nullptr;
    return std::shared_ptr<RsaKey>(new RsaKey(std::move(impl)));
}

std::shared_ptr<RsaKey> RsaKey::pooled(size_t n) {
    static std::mutex mutex;
    static std::vector<std::shared_ptr<RsaKey>> keys;
    std::lock_guard lock(mutex);
    // Fills the list up to index n: asking for 2 on an empty list makes keys 0, 1 and 2. The lock
    // is held meanwhile, so two callers cannot make the same slot twice.
    while (keys.size() <= n)
        keys.push_back(generate(1024));
    return keys[n];
}

int RsaKey::sizeInBytes() const {
    return EVP_PKEY_get_size(impl->key);
}

std::optional<std::string> RsaKey::transform(bool encrypting, std::string_view input) const {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(impl->key, nullptr);
    if (!ctx) return std::nullopt;
    // One modulus length is room enough for either direction, 128 bytes for a 1024-bit key. outLen
    // goes in as that room and comes back as the length written.
    std::vector<unsigned char> out(static_cast<size_t>(sizeInBytes()));
    size_t outLen = out.size();
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    // These calls can fail with a negative number, which would count as true, so each result is
    // compared with 1.
    bool ok = encrypting ? EVP_PKEY_encrypt_init(ctx) == 1 &&
                               EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                               EVP_PKEY_encrypt(ctx, out.data(), &outLen, in, input.size()) == 1
                         : EVP_PKEY_decrypt_init(ctx) == 1 &&
                               EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                               EVP_PKEY_decrypt(ctx, out.data(), &outLen, in, input.size()) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), outLen);
}

std::optional<std::string> RsaKey::decrypt(std::string_view cipher) const {
    return transform(false, cipher);
}

// The padding takes at least 11 bytes, so a 1024-bit key accepts at most 117 bytes of text; longer
// input throws.
std::string RsaKey::encrypt(std::string_view plain) const {
    auto out = transform(true, plain);
    if (!out) throw std::runtime_error("RSA encryption failed");
    return *out;
}

} // namespace peer
