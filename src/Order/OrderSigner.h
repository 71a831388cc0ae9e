// Signs a payment order string with the merchant's RSA key, as the payment service checks it:
// SHA-1 digest, RSA PKCS#1 v1.5, Base64 on one line, then percent-escaped for a URL query.
//
// The key text is the Base64 form of an unencrypted PKCS#8 RSA private key without header lines;
// line breaks in it are ignored. The key must parse, be RSA and pass the key consistency check,
// else there is no signature. Any key size is taken: the signature is as long as the modulus.
//
// The key is secret: it is held only for the one signing. The text handed in and every decoded
// form of it are wiped before sign() returns, and nothing of it is logged, stored or shown.
//
//     std::string key = std::move(params[7]);
//     auto signature = OrderSigner::sign(order.description(), std::move(key));   // key wiped
//     if (signature) kit.payOrder(OrderSigner::signedOrderString(order.description(), *signature), ...);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class OrderSigner {
public:
    OrderSigner() = delete;

    // The escaped signature of `orderString`'s UTF-8 bytes, or nothing when the key is unusable.
    // `merchantKey` is wiped and left empty.
    static std::optional<std::string> sign(std::string_view orderString, std::string&& merchantKey);
    // The order string with its "sign" and "sign_type" ("RSA") pairs appended.
    static std::string signedOrderString(std::string_view orderString, std::string_view escapedSignature);
    // Base64 text escaped for a URL query: everything but letters, digits and "-._~" as %XX.
    static std::string escape(std::string_view base64Signature);
    // Overwrites the text's bytes with zeros (the compiler cannot drop it) and empties it.
    static void wipe(std::string& secret);

    using Signed = std::function<void(const std::optional<std::string>& escapedSignature)>;
    // sign() on the signing thread: the key check takes milliseconds (tens at 2048 bits), too long
    // for the main thread. `merchantKey` is moved away at once and wiped there; `done` runs on the
    // main thread with the answer, unless `owner` has died by then.
    static void signInBackground(std::string orderString, std::string&& merchantKey,
                                 std::weak_ptr<const void> owner, Signed done);
};

} // namespace veltrox
