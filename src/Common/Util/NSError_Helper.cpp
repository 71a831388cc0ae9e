/*
 * Builds the service error; an empty message is kept, only an absent one gets the default.
 */
#include "Common/Util/NSError_Helper.h"

namespace veltrox {

platform::Error NSError_Helper::errorWithMsg(std::optional<std::string> message) {
    return platform::Error{kDomain, kCode, message ? std::move(*message) : std::string(kDefaultMessage)};
}

} // namespace veltrox
