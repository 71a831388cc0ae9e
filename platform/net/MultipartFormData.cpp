/*
 * Collects parts, each a set of headers with its bytes, and joins them into one body string in the
 * order they were added. addField() and addFile() only build headers and pass on to addPart(),
 * which accepts whatever it is given. Checking waits for encode(), which tests the boundary first
 * and then each part as it reaches it, so a failure returns an error and no partial body.
 */
#include "platform/net/MultipartFormData.h"

#include "platform/net/HttpError.h"

#include <cctype>

namespace platform {

namespace {

// RFC 2046: 1 to 70 characters of bcharsnospace or space, not ending in a space.
bool isValidBoundary(const std::string& boundary) {
    static const std::string extra = "'()+_,-./:=? ";
    // The empty test comes first because back() on an empty string is undefined.
    if (boundary.empty() || boundary.size() > 70 || boundary.back() == ' ') return false;
    // Read as unsigned because isalnum() is undefined for negative values, which a plain char
    // above 127 can be.
    for (unsigned char c : boundary) {
        if (!std::isalnum(c) && extra.find(static_cast<char>(c)) == std::string::npos) return false;
    }
    return true;
}

// Other bytes pass unchanged, '%' included: a"b comes out as "a%22b", with the outer quotes added
// here.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "%22";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

std::string MultipartFormData::contentType() const {
    return "multipart/form-data; boundary=" + m_boundary;
}

void MultipartFormData::addField(const std::string& name, std::string value) {
    HttpHeaders headers;
    headers.set("Content-Disposition", "form-data; name=" + quoted(name));
    addPart(std::move(headers), std::move(value));
}

void MultipartFormData::addFile(const std::string& name, const std::string& fileName,
                                const std::string& contentType, std::string bytes) {
    HttpHeaders headers;
    headers.set("Content-Disposition", "form-data; name=" + quoted(name) + "; filename=" + quoted(fileName));
    headers.set("Content-Type", contentType);
    addPart(std::move(headers), std::move(bytes));
}

void MultipartFormData::addPart(HttpHeaders headers, std::string bytes) {
    m_parts.push_back(Part{std::move(headers), std::move(bytes)});
}

Result<std::string> MultipartFormData::encode() const {
    if (!isValidBoundary(m_boundary))
        return HttpError::make(HttpErrorCode::CannotEncodeBody,
                               "multipart boundary \"" + m_boundary + "\" is not valid");
    const std::string delimiter = "--" + m_boundary;
    std::string body;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        // A delimiter counts only at the start of a line. The second test covers the part's first
        // bytes, which follow the CRLF of the empty line: with boundary B, "--Bx" is refused and
        // "x--B" passes.
        if (part.bytes.find("\r\n" + delimiter) != std::string::npos || part.bytes.starts_with(delimiter))
            return HttpError::make(HttpErrorCode::CannotEncodeBody,
                                   "part " + std::to_string(i) + " contains the multipart boundary");
        if (i > 0) body += "\r\n";
        body += delimiter + "\r\n";
        for (const auto& [name, value] : part.headers.fields()) {
            // A line break would end this header early and let the rest of its value pass as
            // another header or as content.
            if (hasLineBreak(name) || hasLineBreak(value))
                return HttpError::make(HttpErrorCode::CannotEncodeBody, "header \"" + name + "\" of part " +
                                                                            std::to_string(i) +
                                                                            " holds a line break");
            body += name + ": " + value + "\r\n";
        }
        body += "\r\n";
        body += part.bytes;
    }
    // This CRLF belongs to the closing delimiter, not to the last part's bytes.
    if (!m_parts.empty()) body += "\r\n";
    body += delimiter + "--\r\n";
    return body;
}

} // namespace platform
