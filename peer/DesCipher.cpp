/*
 * Encrypts and decrypts through OpenSSL, with one routine serving both directions. The constructor
 * prepares the library context, providers and cipher once, and throws if any is unavailable; later
 * calls only read them. A failed encryption throws, while a failed decryption returns nothing, so
 * callers can treat it as bad input.
 */
#include "peer/DesCipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <stdexcept>
#include <vector>

namespace peer {

struct DesCipher::Impl {
    OSSL_LIB_CTX* ctx = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* base = nullptr;
    EVP_CIPHER* cipher = nullptr;

    // The cipher and providers go before the context they were loaded into. This also cleans up
    // when the DesCipher constructor throws partway, as impl is already built by then.
    ~Impl() {
        EVP_CIPHER_free(cipher);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        if (base) OSSL_PROVIDER_unload(base);
        OSSL_LIB_CTX_free(ctx);
    }
};

DesCipher::DesCipher(std::string vector) : impl(std::make_unique<Impl>()), vector(std::move(vector)) {
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    if (this->vector.size() != 8) throw std::invalid_argument("the DES vector must be 8 bytes");
    impl->ctx = OSSL_LIB_CTX_new();
    if (!impl->ctx) throw std::runtime_error("cannot make an OpenSSL library context");
    impl->legacy = OSSL_PROVIDER_load(impl->ctx, "legacy");
    // Loading any provider explicitly turns off OpenSSL's automatic fallback to the default one,
    // so it is loaded as well.
    impl->base = OSSL_PROVIDER_load(impl->ctx, "default");
    if (!impl->legacy || !impl->base) throw std::runtime_error("cannot load OpenSSL's legacy provider");
    impl->cipher = EVP_CIPHER_fetch(impl->ctx, "DES-CBC", nullptr);
    if (!impl->cipher) throw std::runtime_error("DES-CBC is not available");
}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
DesCipher::~DesCipher() = default;

std::optional<std::string> DesCipher::run(bool encrypting, std::string_view key,
                                          std::string_view input) const {
    if (key.size() < 8) throw std::invalid_argument("a DES key needs 8 bytes");
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    if (!c) throw std::runtime_error("cannot make a cipher context");
    // Padding adds 1 to 8 bytes, so 8 bytes of input encrypt to 16; the extra 16 leave room for
    // that.
    std::vector<unsigned char> out(input.size() + 16);
    int len = 0;
    int total = 0;
    bool ok = EVP_CipherInit_ex2(c, impl->cipher, reinterpret_cast<const unsigned char*>(key.data()),
                                 reinterpret_cast<const unsigned char*>(vector.data()), encrypting ? 1 : 0,
                                 nullptr) == 1 &&
              EVP_CipherUpdate(c, out.data(), &len, reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<int>(input.size())) == 1;
    if (ok) {
        total = len;
        // Writes the padded last block when encrypting. When decrypting it checks and strips the
        // padding, which is where a wrong key usually shows.
        ok = EVP_CipherFinal_ex(c, out.data() + total, &len) == 1;
        total += len;
    }
    // Freed before the result is tested, so the failure path does not leak it.
    EVP_CIPHER_CTX_free(c);
    if (!ok) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

std::string DesCipher::encrypt(std::string_view key, std::string_view plain) const {
    auto out = run(true, key, plain);
    if (!out) throw std::runtime_error("DES encryption failed");
    return *out;
}

std::optional<std::string> DesCipher::decrypt(std::string_view key, std::string_view cipher) const {
    // Padding makes even an empty message one full block, so empty input cannot be a valid
    // ciphertext.
    if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
    return run(false, key, cipher);
}

} // namespace peer
