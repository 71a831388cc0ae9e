#include "Service/StoredReply.h"

#include "Service/ReplyCheck.h"
#include "Service/ServiceBridge.h"

namespace veltrox {

void StoredReply::store(const std::string& key, const nlohmann::json& reply)
{
    servicebridge::setDefault(key, servicebridge::writeJson(reply));
}

void StoredReply::answer(const std::string& key, const platform::Error& transportError, const Failure& failed,
                         const std::function<void(const nlohmann::json& reply)>& accepted)
{
    nlohmann::json stored = servicebridge::defaultValue(key);
    nlohmann::json reply = stored.is_string()
                               ? nlohmann::json::parse(stored.get<std::string>(), nullptr, /*allow_exceptions=*/false)
                               : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!reply.is_object()) {
        callBack(failed, transportError);
        return;
    }
    ReplyVerdict verdict = ReplyCheck::check(reply, /*decrypted=*/true);
    if (verdict.accepted) {
        if (accepted)
            accepted(reply);
    } else {
        callBack(failed, *verdict.error);
    }
}

} // namespace veltrox
