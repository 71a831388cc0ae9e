/*
 * Turns a Base64 key text and an order string into an escaped signature. sign() does the whole job
 * on the calling thread: decode the key, check it, sign, encode, escape. signInBackground() runs
 * the same sign() on one shared queue and posts the answer to the main run loop. Scope guards wipe
 * the key texts on every way out, and signedOrderString() then joins the result to the same order
 * string that was signed.
 */
#include "Order/OrderSigner.h"

#include "Common/Util/Base64.h"
#include "Common/Util/SecretText.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace veltrox {

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using PKeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using KeyInfo = std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)>;

// Wipes a text when it goes out of scope.
struct WipeOnExit {
    // A reference, so the guard must be declared after the string it wipes: locals die in reverse
    // order, and the wipe then runs while the string still exists.
    std::string& secret;
    ~WipeOnExit() { OrderSigner::wipe(secret); }
};

// The RSA key of a DER PKCS#8 key, checked; null when the bytes are anything else.
PKey readMerchantKey(const std::string& der) {
    // A unique_ptr with a function pointer as deleter needs that pointer even when it holds null.
    PKey none(nullptr, EVP_PKEY_free);
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    const unsigned char* cursor = bytes;
    KeyInfo info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &cursor, static_cast<long>(der.size())),
                 PKCS8_PRIV_KEY_INFO_free);
    // The parser moves `cursor` past what it read, so anything left over after the key makes the
    // whole text refused.
    if (!info || cursor != bytes + der.size()) return none;
    PKey key(EVP_PKCS82PKEY(info.get()), EVP_PKEY_free);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return none;
    PKeyContext check(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    // Parsing alone does not show that the key's numbers belong together; this check does, and it
    // is the slow step.
    if (!check || EVP_PKEY_check(check.get()) != 1) return none;
    return key;
}

// Signs in two passes, first asking for the length and then filling the buffer. Any failing step
// gives nothing rather than a partial signature.
std::optional<std::string> rawSignature(std::string_view text, EVP_PKEY* key) {
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr; // owned by `context`
    if (!context || EVP_DigestSignInit(context.get(), &keyContext, EVP_sha1(), nullptr, key) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    size_t length = 0;
    // With a null output this reports the largest size needed, 256 bytes for a 2048-bit key; the
    // second call sets `length` to the bytes really written.
    if (EVP_DigestSign(context.get(), nullptr, &length, data, text.size()) != 1) return std::nullopt;
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       text.size()) != 1)
        return std::nullopt;
    signature.resize(length);
    return signature;
}

} // namespace

void OrderSigner::wipe(std::string& secret) {
    SecretText::wipe(secret);
}

void OrderSigner::signInBackground(std::string orderString, std::string&& merchantKey,
                                   std::weak_ptr<const void> owner, Signed done) {
    // One thread for every signing, never torn down: leaving the process must not wait for it.
    static auto* const queue = new platform::DispatchQueue("OrderSigner");
    // Shared, so that copies of the closure refer to one key text instead of multiplying it, and
    // so that sign() can empty it from inside a const lambda.
    auto key = std::make_shared<std::string>(std::move(merchantKey));
    wipe(merchantKey); // a moved-from text may keep its bytes
    // Pending from here until the answer is posted, so tests and the simulator wait for it.
    auto pending = std::make_shared<platform::PendingWork::Token>(platform::PendingWork::begin());
    queue->async([orderString = std::move(orderString), key, owner = std::move(owner), done = std::move(done),
                  pending] {
        std::optional<std::string> signature = sign(orderString, std::move(*key));
        platform::RunLoop::main().post([owner, done, signature = std::move(signature)] {
            // Checked on the main thread just before the call, so an owner that dies while the
            // answer is queued is not called back. An empty `owner` counts as expired, and `done`
            // then never runs.
            if (!owner.expired() && done) done(signature);
        });
        *pending = {};
    });
}

std::optional<std::string> OrderSigner::sign(std::string_view orderString, std::string&& merchantKey) {
    std::string keyText = std::move(merchantKey);
    // The guards stand before the first early return, so a refused key is wiped just like a used
    // one.
    WipeOnExit wipeText{keyText};
    WipeOnExit wipeGiven{merchantKey}; // a moved-from text may keep its bytes
    // Text that is not Base64 becomes an empty key, which readMerchantKey() refuses, so both
    // failures end in the same empty answer.
    std::string der = Base64::decode(keyText).value_or(std::string());
    WipeOnExit wipeDer{der};
    PKey key = readMerchantKey(der);
    if (!key) return std::nullopt;
    auto signature = rawSignature(orderString, key.get());
    if (!signature) return std::nullopt;
    return escape(Base64::encode(*signature));
}

std::string OrderSigner::escape(std::string_view base64Signature) {
    // Base64 can contain "+", "/" and "=", which have meanings of their own in a query: "ab+/"
    // becomes "ab%2B%2F".
    return platform::Text::percentEscape(base64Signature, platform::Text::kUnreserved);
}

// Expects the signature already escaped, as sign() returns it, and puts it between the quotes
// unchanged.
std::string OrderSigner::signedOrderString(std::string_view orderString, std::string_view escapedSignature) {
    std::string text(orderString);
    text.append("&sign=\"").append(escapedSignature).append("\"&sign_type=\"RSA\"");
    return text;
}

} // namespace veltrox
