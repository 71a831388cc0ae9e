// Wiping secrets before their memory is given back. The merchant's signing key reaches the app in a
// reply; every copy of it (the reply's decrypted text, the parsed reply, the values taken from it,
// the text handed to the signer) is overwritten when it is dropped, with a call the compiler cannot
// leave out (OPENSSL_cleanse).
//
//     nlohmann::json content = ModelFill::valueOf(body, "content");
//     callBack(success, content);
//     SecretText::wipe(content);   // every text in it zeroed and emptied
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace veltrox {

class SecretText {
public:
    SecretText() = delete;

    // Overwrites the text's bytes with zeros and empties it.
    static void wipe(std::string& secret);
    // Wipes every text value in `value`, however deep; the shape stays, with empty texts (member
    // names, the shop's field names and no secret, are left as they are).
    static void wipe(nlohmann::json& value);
};

} // namespace veltrox
