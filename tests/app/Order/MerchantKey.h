// Test keys for the order signer: fresh RSA keys in the merchant-key form the payment parameters
// carry (Base64 of PKCS#8, no header lines), and a check of a signature with their public half.
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace veltrox::test {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Base64 of the key's PKCS#8 form.
std::string pkcs8Text(EVP_PKEY* key);

struct MerchantKey {
    PKey key{nullptr, EVP_PKEY_free};
    std::string text;

    explicit MerchantKey(unsigned bits);
    // Whether `escaped` (a percent-escaped Base64 signature) is this key's SHA-1 PKCS#1 v1.5
    // signature of `text`.
    bool verifies(const std::string& text, const std::string& escaped) const;
};

// A 1024-bit key made once per run.
const MerchantKey& key1024();

} // namespace veltrox::test
