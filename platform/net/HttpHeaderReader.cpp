/*
 * Splits header lines into fields, keeping only those after the latest status line.
 */
#include "platform/net/HttpHeaderReader.h"

#include <string>

namespace platform {

namespace {

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace

void HttpHeaderReader::readLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        m_fields.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        std::string more = trim(line);
        // A continuation with no field before it is dropped. "X: a" followed by "\tb" gives the
        // value "a b".
        if (!m_fields.empty() && !more.empty()) {
            std::string& value = m_fields.back().second;
            value += ' ';
            value += more;
        }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        m_fields.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
}

} // namespace platform
