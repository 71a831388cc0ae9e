// The answer to a page's own navigation, as it arrives and before the web view shows it.
#pragma once

#include <string>

namespace platform {

struct WebResponse {
    std::string url;                // the address the answer is for (after redirects)
    std::string httpMethod = "GET"; // the method of the request it answers
    int statusCode = 0;             // the HTTP status; 0 for answers without one (files, data)

    bool operator==(const WebResponse&) const = default;
};

} // namespace platform
