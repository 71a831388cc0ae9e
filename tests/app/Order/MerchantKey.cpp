/*
 * Makes RSA keys with OpenSSL and checks signatures against them. The constructor generates the
 * key first and then derives its text form from it; verifies() works with the key object and does
 * not read that text.
 */
#include "tests/app/Order/MerchantKey.h"

#include "Common/Util/Base64.h"

#include "platform/foundation/Text.h"

#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace veltrox::test {

std::string pkcs8Text(EVP_PKEY* key) {
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
    // A null pointer makes OpenSSL allocate the output buffer itself, which is why it is released
    // with OPENSSL_free below.
    unsigned char* der = nullptr;
    int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    std::string text = Base64::encode(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);
    PKCS8_PRIV_KEY_INFO_free(info);
    return text;
}

MerchantKey::MerchantKey(unsigned bits) {
    key.reset(EVP_RSA_gen(bits));
    text = pkcs8Text(key.get());
}

bool MerchantKey::verifies(const std::string& text, const std::string& escaped) const {
    // Undoes the wrapping from the outside in: percent escapes first, then Base64.
    auto raw = Base64::decode(platform::Text::percentUnescape(escaped).value_or(""));
    if (!raw) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // This context belongs to the digest context and is released with it, so it must not be freed
    // here.
    EVP_PKEY_CTX* keyContext = nullptr;
    if (EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha1(), nullptr, key.get()) != 1) return false;
    EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING);
    // OpenSSL reports a match as 1 and a failure as 0 or another value, so the result is compared
    // with 1 and not used as a truth value.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(raw->data()), raw->size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

const MerchantKey& key1024() {
    // Generating a key is slow, so the tests share one. It is not deleted and stays valid until
    // the process ends.
    static const MerchantKey* key = new MerchantKey(1024);
    return *key;
}

} // namespace veltrox::test
