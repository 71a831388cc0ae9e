/*
 * Derives the path afresh from the URL on each call, and sets a body together with its
 * Content-Type so the two stay in step.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpURL.h"

namespace platform {

std::string HttpRequest::path() const {
    return HttpURL::path(m_url);
}

void HttpRequest::setBody(std::string bytes, std::string contentType) {
    m_body = std::move(bytes);
    m_headers.set("Content-Type", std::move(contentType));
}

void HttpRequest::setJSONBody(std::string jsonText) {
    setBody(std::move(jsonText), "application/json; charset=utf-8");
}

} // namespace platform
