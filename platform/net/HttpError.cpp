#include "platform/net/HttpError.h"

namespace platform {

namespace {

const char* reason(HttpErrorCode code) {
    switch (code) {
    case HttpErrorCode::Cancelled:
        return "the request was cancelled";
    case HttpErrorCode::BadURL:
        return "the URL is not valid";
    case HttpErrorCode::TimedOut:
        return "the request timed out";
    case HttpErrorCode::UnsupportedURL:
        return "the URL's scheme is not supported";
    case HttpErrorCode::CannotFindHost:
        return "the server's host name could not be found";
    case HttpErrorCode::CannotConnectToHost:
        return "no connection to the server could be made";
    case HttpErrorCode::NetworkConnectionLost:
        return "the network connection was lost";
    case HttpErrorCode::TooManyRedirects:
        return "too many redirects";
    case HttpErrorCode::BadServerResponse:
        return "the server sent a reply that is not valid HTTP";
    case HttpErrorCode::CannotDecodeContentData:
        return "the reply's content encoding could not be decoded";
    case HttpErrorCode::DataLengthExceedsMaximum:
        return "the reply is larger than the request allows";
    case HttpErrorCode::CannotEncodeBody:
        return "the request body could not be built";
    case HttpErrorCode::SecureConnectionFailed:
        return "a secure connection could not be made";
    case HttpErrorCode::Unknown:
        break;
    }
    return "the request failed";
}

} // namespace

Error HttpError::make(HttpErrorCode code, const std::string& detail) {
    std::string description = std::string("HttpClient: ") + reason(code);
    if (!detail.empty()) description += " (" + detail + ")";
    return Error{domain, static_cast<int>(code), std::move(description)};
}

bool HttpError::is(const Error& error, HttpErrorCode code) {
    return error.domain == domain && error.code == static_cast<int>(code);
}

} // namespace platform
