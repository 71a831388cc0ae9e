/*
 * Cuts a multipart/form-data body into its parts by searching for the boundary named in the
 * content type. The media type and the boundary are checked first, then a loop walks from
 * delimiter to delimiter, reading the headers and copying the bytes of each part. Views into the
 * caller's text are used on the way, while the result holds its own strings. What cannot be read
 * is told through the result's error text, and reading stops there.
 */
#include "peer/Multipart.h"

#include <algorithm>
#include <cctype>

namespace peer {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Value of a parameter such as name="json" inside a header value; quotes are removed.
std::string parameter(std::string_view value, std::string_view key) {
    // Goes through the pieces between semicolons, and the first match wins. In form-data;
    // name="json" the piece form-data has no equals sign and is passed over, then name matches and
    // gives json. The key must be given in lower case, since only the piece's own name is lowered.
    // A missing parameter and an empty one both give an empty string.
    size_t pos = 0;
    while (pos < value.size()) {
        size_t semi = value.find(';', pos);
        std::string_view item =
            trim(value.substr(pos, semi == std::string_view::npos ? value.npos : semi - pos));
        size_t eq = item.find('=');
        if (eq != std::string_view::npos && lower(trim(item.substr(0, eq))) == key) {
            std::string_view v = trim(item.substr(eq + 1));
            // The length check keeps a single quote character from counting as both the opening
            // and the closing one.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
        if (semi == std::string_view::npos) break;
        pos = semi + 1;
    }
    return {};
}

} // namespace

Multipart::Result Multipart::parse(std::string_view contentType, std::string_view body) {
    Result r;
    if (lower(trim(contentType.substr(0, contentType.find(';')))) != "multipart/form-data") {
        r.error = "not multipart/form-data";
        return r;
    }
    r.boundary = parameter(contentType, "boundary");
    if (r.boundary.empty()) {
        r.error = "no boundary";
        return r;
    }
    const std::string delimiter = "--" + r.boundary;
    if (body.substr(0, delimiter.size()) != delimiter) {
        r.error = "the body does not open with the boundary";
        return r;
    }
    size_t pos = delimiter.size();
    // At the top of each round pos stands just behind a delimiter, so it is at most the body's
    // size and substr cannot throw.
    while (true) {
        if (body.substr(pos, 2) == "--") return r; // closing delimiter
        if (body.substr(pos, 2) != "\r\n") {
            r.error = "no CRLF after a boundary";
            return r;
        }
        pos += 2;
        size_t headersEnd = body.find("\r\n\r\n", pos);
        // The CRLF before a delimiter belongs to the delimiter, so it is searched for together
        // with it and stays out of the part's bytes.
        size_t next = body.find("\r\n" + delimiter, pos);
        if (next == std::string_view::npos) {
            r.error = "no closing boundary";
            return r;
        }
        MultipartPart part;
        size_t contentStart;
        // Tested before headersEnd is used, because without headers the first double CRLF found
        // may lie in the content or in a later part.
        if (body.substr(pos, 2) == "\r\n") { // part without headers
            contentStart = pos + 2;
        } else {
            // An empty line beyond the next delimiter belongs to another part.
            if (headersEnd == std::string_view::npos || headersEnd > next) {
                r.error = "a part without the empty line after its headers";
                return r;
            }
            std::string_view headers = body.substr(pos, headersEnd - pos);
            size_t lineStart = 0;
            while (lineStart <= headers.size()) {
                size_t lineEnd = headers.find("\r\n", lineStart);
                std::string_view line =
                    headers.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                                : lineEnd - lineStart);
                size_t colon = line.find(':');
                if (colon == std::string_view::npos) {
                    r.error = "a part header without a colon";
                    return r;
                }
                std::string name(trim(line.substr(0, colon)));
                std::string value(trim(line.substr(colon + 1)));
                std::string key = lower(name);
                if (key == "content-disposition") {
                    part.name = parameter(value, "name");
                    part.filename = parameter(value, "filename");
                } else if (key == "content-type") {
                    part.contentType = value;
                }
                part.headers.emplace_back(std::move(name), std::move(value));
                // The last header line has no CRLF within this view, so the loop ends here.
                if (lineEnd == std::string_view::npos) break;
                lineStart = lineEnd + 2;
            }
            contentStart = headersEnd + 4;
        }
        part.bytes = std::string(body.substr(contentStart, next - contentStart));
        r.parts.push_back(std::move(part));
        // Steps over the CRLF and the delimiter: with boundary B the delimiter is --B, so pos
        // becomes next + 5.
        pos = next + 2 + delimiter.size();
    }
}

} // namespace peer
