// The app's adverts: the launch advert and the advert slots. Both run before a user may have
// logged on and sign with the built-in server key. "rid" "IFAPP0005".
//
// The slots' last accepted reply is kept under the user default "getAdvertImg"; after a transport
// failure the slots are rebuilt from it.
#pragma once

#include "Model/AdvertList.h"
#include "Model/LaunchInfo.h"
#include "Service/ServiceCallbacks.h"

#include "platform/foundation/Clock.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace veltrox {

class AdvertisementService {
public:
    AdvertisementService() = delete;

    // "IF00051004", empty body. Success: the first advert of "adList" whose hour window holds the
    // current time (an empty LaunchInfo when none does).
    static void getLaunchImg(const nlohmann::json& params, Success<LaunchInfo> success, Failure failed);
    // "IF00051005", empty body. Success: "success" once the slots replaced the app's advertList.
    static void getAdvertImg(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed);
    static void cancelRequst();

    // The launch advert of a reply body at `now`: the first item whose "startDate" and "endDate"
    // ("yyyy-MM-dd HH", local time) both read and satisfy start <= now <= end.
    static LaunchInfo launchInfo(const nlohmann::json& body, platform::TimeInterval now);
    // The slots of a reply body, each at a random start of its rotation; "ad0010" to "ad0012" fill
    // ad0006 to ad0008, unknown ids are dropped, a later item replaces an earlier one of its id.
    static std::shared_ptr<AdvertList> advertList(const nlohmann::json& body);
};

} // namespace veltrox
