// The last accepted reply of an operation, kept as JSON text in the user defaults so that the
// operation can still answer when the server cannot be reached ("getAdvertImg", "getColumn",
// "getUserInfo", "getTitleList&<channel id>").
//
//     request.accepted = [](const json& reply) { use(reply); StoredReply::store("getColumn", reply); };
//     request.transportFallback = [=](const platform::Error& error) {
//         StoredReply::answer("getColumn", error, failed, use);
//     };
#pragma once

#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace veltrox {

class StoredReply {
public:
    // Stores the whole reply under `key` (the app's JSON text form) and synchronises the defaults.
    static void store(const std::string& key, const nlohmann::json& reply);

    // Answers a request that failed in transport from the reply stored under `key`:
    // - nothing stored, or a text that is not a JSON object: `failed` gets the transport error;
    // - a stored reply whose "header"."ret" is "0": `accepted` gets it (the stored text stays as is);
    // - any other stored reply: `failed` gets the error made from its "errMsg".
    static void answer(const std::string& key, const platform::Error& transportError, const Failure& failed,
                       const std::function<void(const nlohmann::json& reply)>& accepted);
};

} // namespace veltrox
