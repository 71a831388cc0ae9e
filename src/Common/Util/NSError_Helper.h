// The error object of every failed service call: domain "ERROR DOMAIN", code -1000, and the given
// message as the description screens show in the toast ("发生错误!" when there is none).
#pragma once

#include "platform/foundation/Error.h"

#include <optional>
#include <string>

namespace veltrox {

class NSError_Helper {
public:
    static constexpr const char* kDomain = "ERROR DOMAIN";
    static constexpr int kCode = -1000;
    static constexpr const char* kDefaultMessage = "发生错误!";

    static platform::Error errorWithMsg(std::optional<std::string> message = std::nullopt);
};

} // namespace veltrox
