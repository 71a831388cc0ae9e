/*
 * Builds HTTP requests, wraps each in a reply operation and hands it to the platform client's
 * queue. JSON posts and multipart posts are built separately, then meet at the same two steps:
 * attach the callbacks and key, then enqueue. initWithBaseURL must run first, because m_client is
 * null until then and the other calls go through it. Beside the platform's own queue, a
 * mutex-guarded list of weak pointers records what was queued, so that a cancel can also silence
 * callbacks whose reply has already arrived.
 */
#include "Service/HTTPClient.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

#include <array>
#include <cstdio>

namespace veltrox {

namespace {

struct UploadPart {
    // The key looked up in the send dictionary; it is not sent. The server sees the two fields
    // below, so "img1" travels as part "0" with file name "0.jpg".
    const char* entry;
    const char* name;
    const char* fileName;
};

// The upload's image parts, in the order they are added.
constexpr std::array<UploadPart, 4> kUploadParts{{
    {"head", "file", "HeadImage.jpg"},
    {"img1", "0", "0.jpg"},
    {"img2", "1", "1.jpg"},
    {"img3", "2", "2.jpg"},
}};

std::string userAgent() {
    platform::DeviceFacts facts = platform::Device::facts();
    platform::Bundle bundle = platform::Bundle::main();
    char scale[32];
    // "%f" prints six decimals, so a scale of 2 ends up as "Scale/2.000000". A zero or negative
    // scale is replaced by 1.0.
    std::snprintf(scale, sizeof scale, "%f", facts.screenScale > 0 ? facts.screenScale : 1.0);
    return bundle.infoValue("CFBundleIdentifier").value_or("") + "/" +
           bundle.infoValue("CFBundleVersion").value_or("") + " (unknown, " + facts.systemName + " " +
           facts.systemVersion + ", " + facts.model + ", Scale/" + scale + ")";
}

std::string acceptLanguage() {
    std::string languages;
    for (const auto& code : platform::Device::preferredLanguages())
        languages += (languages.empty() ? "" : ", ") + code;
    // A language without a q value counts as 1 in HTTP, so the fixed fallback at 0.8 ranks below
    // the device's own. "zh-CN" and "fr" give "zh-CN, fr, en-us;q=0.8".
    return languages + ", en-us;q=0.8";
}

} // namespace

void HTTPClient::initWithBaseURL(const std::string& baseURL) {
    // A reset comes through here as well: the new client starts without the old one's settings, so
    // the queue width, time-out and headers all have to be set again below.
    m_client = platform::HttpClient::create(baseURL);
    m_client->setMaxConcurrentOperationCount(4);
    m_client->setDefaultTimeout(kRequestTimeout);
    m_client->setDefaultHeader("Accept-Encoding", "gzip");
    m_client->setDefaultHeader("Accept-Language", acceptLanguage());
    m_client->setDefaultHeader("User-Agent", userAgent());
    m_client->setDefaultHeader("Accept", "application/json");
}

platform::HttpRequest HTTPClient::requestWithMethod(const std::string& method, const std::string& path,
                                                    const std::optional<nlohmann::json>& parameters) const {
    return requestWithMethod_forTimeOut(method, path, parameters, kRequestTimeout);
}

platform::HttpRequest
HTTPClient::requestWithMethod_forTimeOut(const std::string& method, const std::string& path,
                                         const std::optional<nlohmann::json>& parameters,
                                         double timeout) const {
    platform::HttpRequest request = m_client->requestWithMethod(method, path);
    // The time-out bounds the whole request, not only a pause between bytes: a server that drips a
    // byte now and then must not hold one of the four request slots for ever.
    request.setTimeout(timeout);
    request.setDeadline(timeout);
    request.setMaxBodySize(kMaxReplyBytes);
    // Parameters passed with another method are left out of the request altogether, neither as a
    // body nor as a query. The comparison is case-sensitive.
    if (parameters && method == "POST") request.setJSONBody(platform::Json::write(*parameters));
    return request;
}

platform::Result<platform::HttpRequest> HTTPClient::multipartFormRequestWithMethod(
    const std::string& method, const std::string& path, const std::map<std::string, std::string>& parameters,
    const std::function<void(platform::MultipartFormData&)>& builder) const {
    platform::HttpRequest request = requestWithMethod(method, path);
    // requestWithMethod has already set both limits to 10 seconds, so both must be raised. With
    // only one changed, the other would still end a slow upload after 10 seconds.
    request.setTimeout(kUploadTimeout);
    request.setDeadline(kUploadTimeout);
    platform::MultipartFormData form(kBoundary);
    // A std::map is walked in key order, so the fields go out sorted by name, not in the order the
    // caller added them, and ahead of the builder's parts.
    for (const auto& [name, value] : parameters)
        form.addField(name, value);
    if (builder) builder(form);
    auto body = form.encode();
    if (!body.ok()) return body.error();
    // The content type is taken from the form because a multipart header has to name the very
    // boundary that separates the parts in the body.
    request.setBody(std::move(body).value(), form.contentType());
    return request;
}

std::shared_ptr<JSONRequestOperation> HTTPClient::HTTPRequestOperationWithRequest_desKey(
    platform::HttpRequest request, JSONRequestOperation::Success success,
    JSONRequestOperation::Failure failure, std::string desKey) {
    // JSONRequestOperation is the one registered reply operation, and every request of the app's
    // clients names "application/json" in "Accept", so it processes them all.
    auto operation = JSONRequestOperation::create(std::move(request));
    // The callbacks and key go in before the operation can reach a queue; if it were queued first,
    // it could finish with no completion there to report it.
    operation->setCompletionBlockWithSuccess_desKey(std::move(success), std::move(failure),
                                                    std::move(desKey));
    return operation;
}

size_t HTTPClient::runningCount() const {
    return m_client->runningCount();
}

size_t HTTPClient::waitingCount() const {
    return m_client->waitingCount();
}

void HTTPClient::enqueueHTTPRequestOperation(const std::shared_ptr<JSONRequestOperation>& operation) {
    {
        // The operation is listed before it is enqueued, so a cancel can find it from the moment
        // it may run. The lock ends with the block, so the platform client is not called with
        // m_mutex held.
        std::lock_guard lock(m_mutex);
        // The pointers are weak, so the list does not prolong an operation's life. Dropping the
        // dead ones on each enqueue keeps the list from growing with every request ever sent.
        std::erase_if(m_operations, [](const auto& weak) { return weak.expired(); });
        m_operations.push_back(operation);
    }
    m_client->enqueue(operation);
}

void HTTPClient::postPath_desKey(const std::string& path, const nlohmann::json& parameters,
                                 JSONRequestOperation::Success success, JSONRequestOperation::Failure failure,
                                 const std::string& desKey, double timeout) {
    auto operation = HTTPRequestOperationWithRequest_desKey(
        requestWithMethod_forTimeOut("POST", path, parameters, timeout), std::move(success),
        std::move(failure), desKey);
    enqueueHTTPRequestOperation(operation);
}

void HTTPClient::multipartpostPath_desKey(const std::string& path, const nlohmann::json&,
                                          const SendDictionary& send, JSONRequestOperation::Success success,
                                          JSONRequestOperation::Failure failure, const std::string& desKey) {
    // The builder holds `send` by reference. That works because postForm runs it before returning;
    // if the form were built later, the reference could dangle.
    postForm(
        path, {},
        [&send](platform::MultipartFormData& form) {
            if (auto json = send.find("json"); json != send.end()) form.addField("json", json->second);
            // An absent or empty image is skipped without renumbering the rest: with just "head"
            // and "img2" filled, the parts are "file" (HeadImage.jpg) and "1" (1.jpg).
            for (const UploadPart& part : kUploadParts) {
                auto image = send.find(part.entry);
                if (image != send.end() && !image->second.empty())
                    form.addFile(part.name, part.fileName, "jpg", image->second);
            }
        },
        std::move(success), std::move(failure), desKey);
}

void HTTPClient::postPath_timeOut(const std::string& path, const nlohmann::json& parameters,
                                  JSONRequestOperation::Success success,
                                  JSONRequestOperation::Failure failure, double timeout) {
    postPath_desKey(path, parameters, std::move(success), std::move(failure), {}, timeout);
}

void HTTPClient::multipartpostPath(const std::string& path, const SendDictionary& send,
                                   JSONRequestOperation::Success success,
                                   JSONRequestOperation::Failure failure) {
    // A null builder is allowed, since multipartFormRequestWithMethod tests it before calling.
    // Entry names are kept here: "img1" is sent as a field "img1", whereas
    // multipartpostPath_desKey sends it as file part "0".
    postForm(path, send, nullptr, std::move(success), std::move(failure), {});
}

void HTTPClient::uploadImagePostPath(const std::string& path,
                                     const std::map<std::string, std::string>& parameters,
                                     const std::string& image, JSONRequestOperation::Success success,
                                     JSONRequestOperation::Failure failure) {
    postForm(path, parameters,
             [&image](platform::MultipartFormData& form) {
                 if (!image.empty()) form.addFile("file", "shareImage.jpg", "jpg", image);
             },
             std::move(success), std::move(failure), {});
}

void HTTPClient::postForm(const std::string& path, const std::map<std::string, std::string>& fields,
                          const std::function<void(platform::MultipartFormData&)>& builder,
                          JSONRequestOperation::Success success, JSONRequestOperation::Failure failure,
                          const std::string& desKey) {
    auto request = multipartFormRequestWithMethod("POST", path, fields, builder);
    if (!request.ok()) {
        // A body that cannot be sent fails like a transport failure, after the call has returned.
        auto operation = JSONRequestOperation::create(requestWithMethod("POST", path));
        // The failure callback needs an operation to refer to, so the one made above, without a
        // form body, is kept alive by this task. It is never enqueued or listed in m_operations.
        platform::RunLoop::main().post([operation, failure = std::move(failure), error = request.error()] {
            if (failure) failure(*operation, error);
        });
        return;
    }
    auto operation = HTTPRequestOperationWithRequest_desKey(std::move(request).value(), std::move(success),
                                                            std::move(failure), desKey);
    enqueueHTTPRequestOperation(operation);
}

void HTTPClient::cancelAllHTTPOperationsWithMethod(const std::string& method, const std::string& path) {
    // Resolves the path exactly as a real request does, so that it can be compared with the full
    // paths of the queued operations. "GET" is arbitrary here, as just the path is used.
    std::string target = requestWithMethod("GET", path).path();
    std::vector<std::shared_ptr<JSONRequestOperation>> matching;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_operations, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : m_operations) {
            auto operation = weak.lock();
            // An empty method matches any: "" cancels both a GET and a POST to this path, while
            // "POST" leaves the GET running.
            if (operation && (method.empty() || operation->method() == method) &&
                operation->request().path() == target)
                matching.push_back(operation);
        }
    }
    // Done after the lock is released, so cancelling does not run under m_mutex. The strong
    // pointers in `matching` keep each operation alive until then. An operation whose reply is
    // already waiting for the main thread is still listed, and this is what drops its callback.
    for (const auto& operation : matching)
        operation->cancelCallbacks();
    // Operations queued here without the reply operation (none in the app) stop too.
    m_client->cancel(method, path);
}

} // namespace veltrox
