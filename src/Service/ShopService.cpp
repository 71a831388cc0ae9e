#include "Service/ShopService.h"

#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceParams.h"
#include "Service/ServiceRequest.h"

namespace veltrox {

void ShopService::getAppList(const nlohmann::json& params, Success<AppList> success, Failure failed)
{
    auto request = ServiceRequest::api(ServiceCode{.rid = "IFAPP0012"}, "IF00121004",
                                       ServiceParams::body(params, {"id", "start"}), std::move(failed));
    request.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<AppList>(ReplyCheck::body(reply)));
    };
    request.send();
}

void ShopService::cancelRequst()
{
    ServiceRequest::cancelApiRequests();
}

} // namespace veltrox
