/*
 * Copies the server's push messages into local unread rows and sends the push binding. Each
 * request is built with its failure callback, given an accepted handler, and only then moved into
 * ServiceRequest::send, so nothing can be set on it afterwards. The conversion from reply to rows
 * is kept apart from sending and storing, and depends only on the body and account passed in.
 */
#include "Service/BPushService.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceParams.h"

#include "platform/foundation/UserDefaults.h"

#include <set>
#include <tuple>

namespace veltrox {

namespace {

const ServiceCode kPush = ServiceCalls::code("IFAPP0015");

} // namespace

void BPushService::getPushInfo(const nlohmann::json&, Success<nlohmann::json> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kPush, "IF00151002", nlohmann::json::object(), std::move(failed));
    call.accepted = [success, account = Session::account()](const nlohmann::json& reply) {
        SQLiteUtil::sharedInstance().insertNewPushInfosForUser(pushInfos(ReplyCheck::body(reply), account),
                                                               account);
        callBack(success, nlohmann::json("success"));
    };
    ServiceRequest::send(std::move(call));
}

void BPushService::bindBPush(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(
        kPush, "IF00151001", ServiceParams::body(params, {"BDUserId", "BDChannelId", "failedTags"}),
        std::move(failed));
    call.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    ServiceRequest::send(std::move(call));
}

void BPushService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
}

std::vector<PushInfo> BPushService::pushInfos(const nlohmann::json& body, const std::string& userAccount) {
    std::vector<PushInfo> infos;
    const nlohmann::json* items = ModelFill::member(body, "pushList");
    // A missing or non-array "pushList" gives no rows, not an error, so getPushInfo still answers
    // "success".
    if (!items || !items->is_array()) return infos;
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const nlohmann::json& item : *items) {
        PushInfo info;
        ModelFill::text(item, "message", info.massage);
        ModelFill::text(item, "title", info.title);
        ModelFill::text(item, "pushDate", info.date);
        // emplace copies the three texts, so info stays whole for the push_back below. Items A, B,
        // A give the rows A, B; two items that differ only in "pushDate" are both kept.
        if (!seen.emplace(info.title, info.massage, info.date).second) continue;
        info.isread = "false";
        info.userId = userAccount;
        infos.push_back(std::move(info));
    }
    return infos;
}

} // namespace veltrox
