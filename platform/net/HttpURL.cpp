/*
 * Resolves, splits and escapes URLs with libcurl's URL parser. Handles and strings that libcurl
 * allocates are held by unique_ptr, so early returns free them too. Failures come back as BadURL
 * from resolve() and as an empty string from path().
 */
#include "platform/net/HttpURL.h"

#include "platform/net/HttpError.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace platform {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};

bool setUrl(CURLU* u, const std::string& text) {
    // The flag lets through schemes that libcurl itself cannot transfer.
    return curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
}

std::string part(CURLU* u, CURLUPart which, unsigned flags) {
    char* raw = nullptr;
    if (curl_url_get(u, which, &raw, flags) != CURLUE_OK) return {};
    // The returned std::string is copied from raw before this owner frees it.
    std::unique_ptr<char, CurlFree> owned(raw);
    return raw;
}

} // namespace

Result<std::string> HttpURL::resolve(const std::string& base, const std::string& reference) {
    UrlHandle u(curl_url());
    if (!base.empty() && !setUrl(u.get(), base)) return HttpError::make(HttpErrorCode::BadURL, base);
    // Setting a URL on a handle that already holds one resolves it against the first: base path
    // /a/b with reference "c" gives /a/c. With an empty base the reference must be absolute. Only
    // the reference is escaped; the base is used as given.
    if (!setUrl(u.get(), escape(reference))) return HttpError::make(HttpErrorCode::BadURL, reference);
    std::string url = part(u.get(), CURLUPART_URL, 0);
    if (url.empty()) return HttpError::make(HttpErrorCode::BadURL, reference);
    return url;
}

std::string HttpURL::path(const std::string& url) {
    UrlHandle u(curl_url());
    if (!setUrl(u.get(), url)) return {};
    return part(u.get(), CURLUPART_PATH, CURLU_URLDECODE);
}

std::string HttpURL::escape(const std::string& text) {
    // Nothing here is destroyed at exit: image threads may still escape addresses meanwhile.
    static constexpr std::string_view legal = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                              "-._~:/?#[]@!$&'()*+,;=%";
    static constexpr const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up.
    for (unsigned char c : text) {
        // '%' counts as legal, so existing escapes are not escaped twice; a bare '%' also stays as
        // it is.
        if (legal.find(static_cast<char>(c)) != std::string_view::npos && c != 0) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space (0x20) becomes %20, and a two-byte UTF-8 character such as
            // C3 A9 becomes %C3%A9.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace platform
