// What a server answered: status, header fields, body bytes (already decoded from any
// Content-Encoding the request accepted) and the URL that answered (after redirects).
#pragma once

#include "platform/net/HttpHeaders.h"

#include <string>

namespace platform {

struct HttpResponse {
    int status = 0;
    std::string url;
    HttpHeaders headers;
    std::string body;

    // The media type of "Content-Type" in lower case ("text/html"); empty when the reply has none.
    std::string mimeType() const;
    // The "charset" parameter of "Content-Type" in lower case, unquoted ("utf-8"); empty when absent.
    std::string textEncodingName() const;
    // True for 200 to 299.
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

} // namespace platform
