// The DES side of the request envelope: the process's DES key and the DES text cipher.
//
// - The key is 8 characters drawn uniformly from the Base64 alphabet by a cryptographically strong
//   generator, made on first use and kept until the process ends. Its key bytes are its ASCII bytes.
// - The cipher is single DES, CBC mode, PKCS#7 padding, with the fixed vector of the setting
//   "desVector" (shared with the server). Cipher text travels as Base64 text.
//
// Single DES lives in OpenSSL's legacy provider; the helper loads it into a library context of its
// own, so the rest of the process keeps OpenSSL's default configuration.
//
// getDESKey() and encrypt() are used on the main thread while a request is built; decrypt() runs on
// the reply queue and reads only its arguments and the vector.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class SecurityDES {
public:
    // The process's DES key text.
    static std::string getDESKey();
    // Base64 text of the DES-CBC cipher text of the UTF-8 `plainText` under the first 8 bytes of
    // `key`. The empty text only when the cipher cannot run (no legacy provider, short key).
    static std::string encrypt(std::string_view plainText, std::string_view key);
    // The plain text of a Base64 cipher text (white space in it is skipped). The empty text when
    // decoding or decryption fails (not Base64, length not a multiple of 8, wrong key, bad padding);
    // nothing when the plain bytes are not valid UTF-8.
    static std::optional<std::string> decrypt(std::string_view base64Text, std::string_view key);

    // A fresh key of 8 uniform Base64-alphabet characters (getDESKey keeps the first one made).
    static std::string makeKey();
    // Makes the process's key and loads the cipher now, on the calling thread (any thread): what the
    // first encrypt() would do otherwise.
    static void prepare();
};

} // namespace veltrox
