/*
 * Makes web requests from text and compares schemes, judging a URL by its characters alone:
 * nothing parses host, port or path, so "a:" passes, and withURL keeps only text that isValidURL
 * accepts.
 */
#include "platform/web/WebRequest.h"

#include <cctype>
#include <cstring>

namespace platform {

namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isURLCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr also matches the terminating zero, hence the second test. "%" is absent because
    // isValidURL checks escapes itself.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr && c != '\0';
}

} // namespace

WebRequest WebRequest::withURL(std::string_view text) {
    WebRequest request;
    if (isValidURL(text)) request.url = std::string(text);
    return request;
}

bool WebRequest::isValidURL(std::string_view text) {
    size_t colon = text.find(':');
    // Empty text has no colon and returns before text[0] is read.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // In "a:%4", i is 2 and the size 4, so the escape is cut short and refused.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isURLCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool WebRequest::hasScheme(std::string_view url, std::string_view scheme) {
    // The size test keeps the index in range; "https:" fails for "http" as its fifth character is
    // "s".
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i])))
            return false;
    }
    return true;
}

} // namespace platform
