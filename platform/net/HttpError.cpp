/*
 * Builds and recognises the network layer's errors. make() turns a code into an Error with a fixed
 * user-facing text and a free-form detail, and is() tests for a code without looking at either
 * text.
 */
#include "platform/net/HttpError.h"

namespace platform {

namespace {

// The texts the phone shows for its own URL-loading errors (the screens pass them to the user).
const char* reason(HttpErrorCode code) {
    switch (code) {
    case HttpErrorCode::Cancelled:
        return "已取消";
    case HttpErrorCode::BadURL:
        return "URL 无效。";
    case HttpErrorCode::TimedOut:
        return "请求超时。";
    case HttpErrorCode::UnsupportedURL:
        return "不支持的 URL。";
    case HttpErrorCode::CannotFindHost:
        return "未能找到使用指定主机名的服务器。";
    case HttpErrorCode::CannotConnectToHost:
        return "未能连接到服务器。";
    case HttpErrorCode::NetworkConnectionLost:
        return "网络连接已中断。";
    case HttpErrorCode::TooManyRedirects:
        return "重定向次数过多。";
    case HttpErrorCode::BadServerResponse:
        return "服务器响应错误。";
    case HttpErrorCode::CannotDecodeContentData:
        return "无法解码原始数据。";
    case HttpErrorCode::DataLengthExceedsMaximum:
        return "资源超过最大大小。";
    case HttpErrorCode::CannotEncodeBody:
        return "无法编码请求数据。";
    case HttpErrorCode::SecureConnectionFailed:
        return "发生了 SSL 错误，无法建立与该服务器的安全连接。";
    case HttpErrorCode::Unknown:
        // Leaves the switch for the general text below, which also serves a value that matches no
        // enumerator.
        break;
    }
    return "未知错误。";
}

} // namespace

Error HttpError::make(HttpErrorCode code, const std::string& detail) {
    return Error{domain, static_cast<int>(code), reason(code), detail};
}

bool HttpError::is(const Error& error, HttpErrorCode code) {
    // The domain must match as well, because another domain may use the same number for a
    // different error.
    return error.domain == domain && error.code == static_cast<int>(code);
}

} // namespace platform
