// Reads a reply's header lines as libcurl hands them over, one line at a time (with its line
// break), into the fields of the reply that answered last.
//
// - A status line ("HTTP/...") starts over: an interim reply (100) or a redirect came before.
// - A line beginning with a blank or a tab continues the previous field (obsolete folding): its
//   text is added to that value after one blank.
// - "name: value" adds a field, name and value without surrounding blanks; a line without a colon
//   (the blank line ending the header) adds nothing.
//
//     HttpHeaderReader reader;
//     reader.readLine("HTTP/1.1 200 OK\r\n");
//     reader.readLine("Content-Type: text/html\r\n");
//     reader.fields();   // {{"Content-Type", "text/html"}}
#pragma once

#include "platform/net/HttpHeaders.h"

#include <string_view>
#include <vector>

namespace platform {

class HttpHeaderReader {
public:
    void readLine(std::string_view line);
    // The fields read since the latest status line, in order.
    std::vector<HttpHeaders::Field>& fields() { return m_fields; }

private:
    std::vector<HttpHeaders::Field> m_fields;
};

} // namespace platform
