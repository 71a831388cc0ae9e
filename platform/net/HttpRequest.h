// One HTTP request as a value: method, absolute URL, header fields, body bytes and time-out.
// Building a request is separate from sending it: HttpClient::requestWithMethod() makes one with
// the client's base URL and default headers, the caller adjusts it, then wraps it in an
// HttpOperation and enqueues that.
//
// The time-out is an idle time-out, as the phone OS's: the request fails with
// HttpErrorCode::TimedOut when no byte has moved in either direction for `timeout` seconds
// (connecting included). A deadline, when set, bounds the whole request however its bytes trickle
// in: past it the request fails with HttpErrorCode::TimedOut too. A body limit, when set, fails a
// reply whose (decoded) body grows past it with HttpErrorCode::DataLengthExceedsMaximum. Both are
// real time and bytes, not the run loop's clock.
//
// A body check, when set, sees the reply body as it grows (on the network thread, all of it so far)
// and may end the transfer there: a reader that knows from the first bytes it will not take the
// rest (a picture refused at its header) frees the connection at once. The request then fails
// with HttpErrorCode::Cancelled.
//
// "Accept-Encoding" names what the caller accepts (e.g. "gzip"); replies in such an encoding are
// decoded before they reach the operation.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/net/HttpHeaders.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class HttpRequest {
public:
    static constexpr TimeInterval defaultTimeout = 60.0;

    HttpRequest() = default;
    HttpRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

    // By default "GET".
    const std::string& method() const { return m_method; }
    void setMethod(std::string method) { m_method = std::move(method); }

    const std::string& url() const { return m_url; }
    void setURL(std::string url) { m_url = std::move(url); }
    // The URL's path, percent-decoded: what HttpClient::cancel() matches.
    std::string path() const;

    const HttpHeaders& headers() const { return m_headers; }
    HttpHeaders& headers() { return m_headers; }
    void setHeader(std::string name, std::string value) { m_headers.set(std::move(name), std::move(value)); }
    std::optional<std::string> header(std::string_view name) const { return m_headers.value(name); }

    // The body bytes; empty by default (no body).
    const std::string& body() const { return m_body; }
    // Sets the body and its "Content-Type" header.
    void setBody(std::string bytes, std::string contentType);
    // A JSON body: `jsonText` is the caller's serialisation of the value, sent as UTF-8 with
    // "Content-Type" "application/json; charset=utf-8".
    void setJSONBody(std::string jsonText);

    // Seconds; by default 60.
    TimeInterval timeout() const { return m_timeout; }
    void setTimeout(TimeInterval seconds) { m_timeout = seconds; }
    // Seconds from the start for the whole request; by default 0, none.
    TimeInterval deadline() const { return m_deadline; }
    void setDeadline(TimeInterval seconds) { m_deadline = seconds; }
    // The most reply body bytes taken; by default 0, no limit.
    size_t maxBodySize() const { return m_maxBodySize; }
    void setMaxBodySize(size_t bytes) { m_maxBodySize = bytes; }
    // Called on the network thread with the reply body so far, each time it grows; false ends the
    // transfer. By default none.
    using BodyCheck = std::function<bool(std::string_view body)>;
    const BodyCheck& bodyCheck() const { return m_bodyCheck; }
    void setBodyCheck(BodyCheck check) { m_bodyCheck = std::move(check); }

private:
    std::string m_method = "GET";
    std::string m_url;
    HttpHeaders m_headers;
    std::string m_body;
    TimeInterval m_timeout = defaultTimeout;
    TimeInterval m_deadline = 0;
    size_t m_maxBodySize = 0;
    BodyCheck m_bodyCheck;
};

} // namespace platform
