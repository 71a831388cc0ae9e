// What a web view is asked to load, and what it asks its delegate about before a navigation.
//
// NOTE: the web engine lower-cases URL schemes. A page that navigates to "Veltrox://x" reaches the
// delegate as "veltrox://x": compare schemes without regard to case (hasScheme does).
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct WebRequest {
    // The absolute address; empty for a request without address (one made from an invalid text).
    std::string url;
    std::string httpMethod = "GET";

    // A request for `text`, or one without address when `text` is not a valid absolute URL.
    static WebRequest withURL(std::string_view text);
    // True for an absolute URL made only of the characters URLs allow (no blanks, no raw
    // non-ASCII text, every "%" followed by two hex digits) with a scheme before the first ":".
    static bool isValidURL(std::string_view text);
    // True when `url` begins with `scheme` followed by ":", compared without regard to case.
    static bool hasScheme(std::string_view url, std::string_view scheme);

    bool hasURL() const { return !url.empty(); }
    bool operator==(const WebRequest&) const = default;
};

// How a navigation came about.
enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

} // namespace platform
