/*
 * Replays a kept reply after a transport failure: loads it by key, judges it like a fresh one, and
 * hands it on or reports an error.
 */
#include "Service/StoredReply.h"

#include "Service/ReplyCheck.h"
#include "Service/ServiceRequest.h"

namespace veltrox {

void StoredReply::answer(const std::string& key, const platform::Error& transportError, const Failure& failed,
                         const std::function<void(const nlohmann::json& reply)>& accepted) {
    std::optional<nlohmann::json> reply = ServiceRequest::storedReply(key);
    if (!reply || !reply->is_object()) {
        callBack(failed, transportError);
        return;
    }
    // Replies are stored after decryption, hence the fixed flag.
    ReplyVerdict verdict = ReplyCheck::check(reply, /*decrypted=*/true);
    if (!verdict.accepted)
        callBack(failed, *verdict.error);
    else if (accepted)
        accepted(*reply);
}

} // namespace veltrox
