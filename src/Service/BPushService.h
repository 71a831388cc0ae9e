// The push messages the server keeps for the user, copied into the local message table, and the
// push binding. "rid" "IFAPP0015", the session key.
#pragma once

#include "Model/PushInfo.h"
#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

class BPushService {
public:
    BPushService() = delete;

    // "IF00151002", empty body. The messages of the reply become unread rows of the message table,
    // filed under the account that made the request (the user default "userAccount" when the call
    // is made, so a log-off or another log-on while the reply travels does not move them to another
    // user), all of one reply in one transaction. A message that account already has is not stored
    // again, so a reply that repeats earlier messages adds only the new ones; every new one is kept,
    // however many the reply holds (the server sends each message once; the transport's cap on a
    // reply's size bounds what one reply adds). Success: "success" after the last insertion. The
    // caller keeps the database open.
    static void getPushInfo(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed);
    // "IF00151001", body {"BDUserId", "BDChannelId", "failedTags"}. Success: "success".
    static void bindBPush(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed);
    static void cancelRequst();

    // The rows of a push reply body: one per message of "pushList", in order. A message is its
    // title, text and push date: an item repeating an earlier one is left out.
    static std::vector<PushInfo> pushInfos(const nlohmann::json& body, const std::string& userAccount);
};

} // namespace veltrox
