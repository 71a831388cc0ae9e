// An in-memory multipart/form-data body (RFC 7578) with a caller-given boundary.
//
// Layout, byte for byte: every part opens with "--", the boundary and CRLF (every part but the
// first is preceded by a further CRLF), then its headers, one per line as name, ": ", value and
// CRLF, then an empty line and the part's bytes; after the last part follow CRLF, "--", the
// boundary, "--" and CRLF. A body without parts is the closing line alone.
//
//     MultipartFormData form("Boundary+0xAbCdEfGbOuNdArY");
//     form.addField("json", envelopeText);
//     form.addFile("file", "HeadImage.jpg", "jpg", jpegBytes);
//     auto body = form.encode();   // Result<std::string>
//     if (body.ok()) request.setBody(body.value(), form.contentType());
//
// encode() refuses (HttpErrorCode::CannotEncodeBody) a boundary that RFC 2046 does not allow and a
// part whose bytes contain the delimiter line, which would cut the part short on the server.
// Quotes, CR and LF in a part name or file name are sent percent-escaped ("%22", "%0D", "%0A"), as
// browsers do, so they cannot end the header early.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/net/HttpHeaders.h"

#include <string>
#include <vector>

namespace platform {

class MultipartFormData {
public:
    struct Part {
        HttpHeaders headers;
        std::string bytes;
    };

    explicit MultipartFormData(std::string boundary) : m_boundary(std::move(boundary)) {}

    const std::string& boundary() const { return m_boundary; }
    // "multipart/form-data; boundary=<boundary>"
    std::string contentType() const;

    // A form field: one header, Content-Disposition: form-data; name="<name>".
    void addField(const std::string& name, std::string value);
    // A file: Content-Disposition with name and filename, then Content-Type: <contentType>.
    void addFile(const std::string& name, const std::string& fileName, const std::string& contentType,
                 std::string bytes);
    // A part with headers of the caller's own.
    void addPart(HttpHeaders headers, std::string bytes);

    const std::vector<Part>& parts() const { return m_parts; }

    Result<std::string> encode() const;

private:
    std::string m_boundary;
    std::vector<Part> m_parts;
};

} // namespace platform
