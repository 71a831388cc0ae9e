// URL helpers of the HTTP client kind, on the transport's own URL parser so what is resolved here
// is what gets sent.
#pragma once

#include "platform/foundation/Error.h"

#include <string>

namespace platform {

struct HttpURL {
    // `reference` resolved against `base` as a browser does: an absolute URL stands alone, "/x"
    // replaces the base's path, "x" replaces its last segment, "?q" keeps its path.
    //     resolve("http://h:8000/api/", "v1/call") -> "http://h:8000/api/v1/call"
    static Result<std::string> resolve(const std::string& base, const std::string& reference);
    // The URL's path, percent-decoded ("/" for "http://h"); empty when the URL does not parse.
    static std::string path(const std::string& url);
    // The text with every byte outside the URL's allowed characters percent-escaped (UTF-8 stays
    // UTF-8 bytes, escaped); characters that are already legal, '%' included, are kept.
    static std::string escape(const std::string& text);
};

} // namespace platform
