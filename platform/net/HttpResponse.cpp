/*
 * Reads the media type and charset out of the Content-Type header by splitting it at semicolons,
 * then trimming and lowering the pieces. For example, `Text/HTML; Charset="UTF-8"` gives
 * "text/html" and "utf-8".
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

std::string trim(std::string_view s) {
    // Taken as unsigned char because std::isspace is undefined for negative values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::ranges::find_if(s, notSpace);
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For an all-blank string b is the end and e the beginning, so the result is empty.
    return b < e ? std::string(b, e) : std::string();
}

std::string lower(std::string s) {
    std::ranges::transform(s, s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The parameters of a Content-Type value split at ';' (quoted ';' kept inside its value).
std::vector<std::string> splitParameters(const std::string& value) {
    // Starts with one empty piece, so back() here and front() in mimeType() are valid even for an
    // empty value.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : value) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

} // namespace

std::string HttpResponse::mimeType() const {
    auto value = headers.value("Content-Type");
    if (!value) return {};
    return lower(trim(splitParameters(*value).front()));
}

std::string HttpResponse::textEncodingName() const {
    auto value = headers.value("Content-Type");
    if (!value) return {};
    auto parameters = splitParameters(*value);
    // Piece 0 is the media type, so parameters start at 1.
    for (size_t i = 1; i < parameters.size(); ++i) {
        const std::string& p = parameters[i];
        auto eq = p.find('=');
        if (eq == std::string::npos || lower(trim(p.substr(0, eq))) != "charset") continue;
        std::string charset = trim(p.substr(eq + 1));
        // The size test keeps a lone quote from counting as both ends.
        if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
            charset = charset.substr(1, charset.size() - 2);
        return lower(charset);
    }
    return {};
}

} // namespace platform
