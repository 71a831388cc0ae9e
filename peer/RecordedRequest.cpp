/*
 * Finds a recorded request's headers and parts by name; the first match wins, and the returned
 * part pointer refers into parts.
 */
#include "peer/RecordedRequest.h"

#include <strings.h>

namespace peer {

std::string RecordedRequest::httpHeader(const std::string& name) const {
    for (const auto& [key, value] : httpHeaders)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

const MultipartPart* RecordedRequest::part(const std::string& name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace peer
