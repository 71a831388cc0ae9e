// The show-flag interface ("IF00081002"): an empty body, one reply value.
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace veltrox {

class UpgradeService {
public:
    using Success = std::function<void(const nlohmann::json& value)>;
    using Failure = std::function<void(const platform::Error&)>;

    // Success value: the reply body's "showFlg" as received; null when the member is absent. The
    // parameters are not read. Signs with the session key ("rsaPubKey").
    static void getShowFlg(const nlohmann::json& parameters, Success success, Failure failed);
};

} // namespace veltrox
