// One page of the recommended-apps list or of an apps topic. "rid" "IFAPP0012", the session key.
#pragma once

#include "Model/AppList.h"
#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

namespace veltrox {

class ShopService {
public:
    ShopService() = delete;

    // "IF00121004", body {"id", "start"}: the list or topic id and the paging start.
    static void getAppList(const nlohmann::json& params, Success<AppList> success, Failure failed);
    static void cancelRequst();
};

} // namespace veltrox
