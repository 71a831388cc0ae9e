/*
 * Requests one page of apps: "id" and "start" go into the body, and an accepted reply's body
 * becomes the AppList handed to the caller.
 */
#include "Service/ShopService.h"

#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceParams.h"

namespace veltrox {

void ShopService::getAppList(const nlohmann::json& params, Success<AppList> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(ServiceCalls::code("IFAPP0012"), "IF00121004",
                                          ServiceParams::body(params, {"id", "start"}), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<AppList>(ReplyCheck::body(reply)));
    };
    ServiceRequest::send(std::move(call));
}

// Reaches past this service: API requests queued by other services are dropped too, and none of
// their callbacks run.
void ShopService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
}

} // namespace veltrox
