// Network errors of the HTTP client kind: platform::Error values with the domain "HttpClient".
//
// The codes follow the phone OS's URL-loading codes, so app code that compares them reads the
// same. An HTTP status (404, 500, ...) is not an error here: the operation reports it with the
// response, and the reply operation decides what to accept.
#pragma once

#include "platform/foundation/Error.h"

#include <string>

namespace platform {

enum class HttpErrorCode : int {
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    TooManyRedirects = -1007,
    BadServerResponse = -1011,
    CannotDecodeContentData = -1016,
    DataLengthExceedsMaximum = -1103,
    CannotEncodeBody = -1017,
    SecureConnectionFailed = -1200,
};

struct HttpError {
    static constexpr const char* domain = "HttpClient";
    // An Error of this domain: the phone's own text for `code` as the description, `detail` (the
    // URL, the transport's own message) for the logs.
    static Error make(HttpErrorCode code, const std::string& detail);
    // True when `error` is of this domain and has this code.
    static bool is(const Error& error, HttpErrorCode code);
};

} // namespace platform
