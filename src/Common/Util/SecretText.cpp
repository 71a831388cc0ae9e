#include "Common/Util/SecretText.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include <vector>

namespace veltrox {

void SecretText::wipe(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

void SecretText::wipe(nlohmann::json& value) {
    // Walked with a stack of its own: a reply may nest as deep as the reader allows.
    std::vector<nlohmann::json*> pending{&value};
    while (!pending.empty()) {
        nlohmann::json* item = pending.back();
        pending.pop_back();
        if (item->is_string()) {
            wipe(item->get_ref<std::string&>());
        } else if (item->is_object()) {
            for (auto& member : *item)
                pending.push_back(&member);
        } else if (item->is_array()) {
            for (auto& element : *item)
                pending.push_back(&element);
        }
    }
}

} // namespace veltrox
