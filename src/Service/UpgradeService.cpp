/*
 * Asks the server for one flag and hands its JSON value to the caller without converting it.
 */
#include "Service/UpgradeService.h"

#include "Service/ReplyCheck.h"
#include "Service/ServiceRequest.h"

namespace veltrox {

void UpgradeService::getShowFlg(const nlohmann::json&, Success success, Failure failed) {
    ServiceCall call;
    call.code = {"APP0011", "IFAPP0008", "IF00081002"};
    call.accepted = [success = std::move(success)](const nlohmann::json& reply) {
        nlohmann::json body = ReplyCheck::body(reply);
        // A body that is no object also answers null, through `success` and not `failed`, so
        // callers must expect null.
        nlohmann::json flag =
            body.is_object() && body.contains("showFlg") ? body["showFlg"] : nlohmann::json();
        if (success) success(flag);
    };
    call.failed = std::move(failed);
    ServiceRequest::send(std::move(call));
}

} // namespace veltrox
