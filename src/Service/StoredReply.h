// Answering from an operation's stored reply (ServiceRequest::storeReply) after a transport
// failure, for the operations that keep one ("getAdvertImg", "getColumn", "getUserInfo",
// "getTitleList&<channel id>").
//
//     call.transportFailed = [=](const platform::Error& error) {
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
    // - nothing stored, or a text that is not a JSON object: `failed` gets the transport error;
    // - a stored reply whose "header"."ret" is "0": `accepted` gets it (the stored text stays as is);
    // - any other stored reply: `failed` gets the error made from its "errMsg" (nothing is logged).
    static void answer(const std::string& key, const platform::Error& transportError, const Failure& failed,
                       const std::function<void(const nlohmann::json& reply)>& accepted);
};

} // namespace veltrox
