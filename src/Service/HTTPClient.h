// The app's HTTP client class on the platform's HTTP client kind: base URL, the app's default
// headers, a queue of at most 4 running requests, a 10-second time-out for requests and 30 seconds
// for uploads, a POST that gives the reply operation the request's DES key, and a multipart POST with
// a fixed part layout. WiFiAppClient (API server) and FileAppClient (file server) are its two
// process-wide instances.
//
// Main thread: requests are built and queued there; callbacks come back there.
#pragma once

#include "Service/JSONRequestOperation.h"

#include "platform/net/HttpClient.h"
#include "platform/net/MultipartFormData.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class HTTPClient {
public:
    static constexpr const char* kBoundary = "Boundary+0xAbCdEfGbOuNdArY";
    static constexpr double kRequestTimeout = 10.0;
    static constexpr double kUploadTimeout = 30.0;
    // The largest reply body taken (decoded); a larger one fails as a transport error.
    static constexpr size_t kMaxReplyBytes = 8u << 20;
    // Entries of an upload's send dictionary: "json" (the envelope's JSON text) and the image bytes
    // of "head", "img1", "img2", "img3".
    using SendDictionary = std::map<std::string, std::string>;

    virtual ~HTTPClient() = default;

    const std::string& baseURL() const { return m_client->baseURL(); }

    // POST/GET... to the path resolved against the base URL: 10 seconds for the whole request, a
    // reply of at most kMaxReplyBytes, the default headers; for a POST with parameters the pretty
    // JSON text as a UTF-8 JSON body.
    platform::HttpRequest
    requestWithMethod(const std::string& method, const std::string& path,
                      const std::optional<nlohmann::json>& parameters = std::nullopt) const;
    platform::HttpRequest requestWithMethod_forTimeOut(const std::string& method, const std::string& path,
                                                       const std::optional<nlohmann::json>& parameters,
                                                       double timeout) const;
    // A multipart request (30 seconds for the whole request): one form field per parameter, then the parts
    // the builder adds. Fails when a part holds the boundary's delimiter line.
    platform::Result<platform::HttpRequest>
    multipartFormRequestWithMethod(const std::string& method, const std::string& path,
                                   const std::map<std::string, std::string>& parameters,
                                   const std::function<void(platform::MultipartFormData&)>& builder) const;

    std::shared_ptr<JSONRequestOperation>
    HTTPRequestOperationWithRequest_desKey(platform::HttpRequest request,
                                           JSONRequestOperation::Success success,
                                           JSONRequestOperation::Failure failure, std::string desKey);
    void enqueueHTTPRequestOperation(const std::shared_ptr<JSONRequestOperation>& operation);

    // The encrypted API call: POST of the envelope, reply decrypted with `desKey` (an empty key
    // reads the reply as plain JSON), within `timeout` seconds.
    void postPath_desKey(const std::string& path, const nlohmann::json& parameters,
                         JSONRequestOperation::Success success, JSONRequestOperation::Failure failure,
                         const std::string& desKey, double timeout = kRequestTimeout);
    // The upload: multipart POST of `send` (the parameters are not sent), reply decrypted with `desKey`.
    void multipartpostPath_desKey(const std::string& path, const nlohmann::json& parameters,
                                  const SendDictionary& send, JSONRequestOperation::Success success,
                                  JSONRequestOperation::Failure failure, const std::string& desKey);

    // Plain forms of the two above, for calls outside the encrypted envelope (the app makes none);
    // their replies are read as plain JSON.
    // A JSON POST within a time-out of the caller's.
    void postPath_timeOut(const std::string& path, const nlohmann::json& parameters,
                          JSONRequestOperation::Success success, JSONRequestOperation::Failure failure,
                          double timeout);
    // A multipart POST of every entry of `send` as a form field.
    void multipartpostPath(const std::string& path, const SendDictionary& send,
                           JSONRequestOperation::Success success, JSONRequestOperation::Failure failure);
    // A multipart POST of the parameters as form fields and one picture, part "file", file name
    // "shareImage.jpg"; no picture part when `image` is empty.
    void uploadImagePostPath(const std::string& path, const std::map<std::string, std::string>& parameters,
                             const std::string& image, JSONRequestOperation::Success success,
                             JSONRequestOperation::Failure failure);

    // Cancels every waiting or running operation whose method equals `method` (any method when
    // empty) and whose URL path equals `path`; neither of their callbacks runs.
    void cancelAllHTTPOperationsWithMethod(const std::string& method, const std::string& path);

    // Operations sent and not yet answered, and those waiting in the queue for room among them.
    size_t runningCount() const;
    size_t waitingCount() const;

    // Points the client at another server, dropping the old client's operations (tests start
    // their servers on free ports).
    void resetBaseURL(const std::string& baseURL) { initWithBaseURL(baseURL); }

protected:
    HTTPClient() = default;
    // The base set-up: default headers, the queue of 4, then the JSON reply operation and "Accept".
    void initWithBaseURL(const std::string& baseURL);

private:
    // The multipart POST every upload form is: fields, then the builder's parts; reply read with
    // `desKey`. A body that cannot be built fails as a transport failure, after the call returned.
    void postForm(const std::string& path, const std::map<std::string, std::string>& fields,
                  const std::function<void(platform::MultipartFormData&)>& builder,
                  JSONRequestOperation::Success success, JSONRequestOperation::Failure failure,
                  const std::string& desKey);

    std::shared_ptr<platform::HttpClient> m_client;
    std::mutex m_mutex;
    std::vector<std::weak_ptr<JSONRequestOperation>> m_operations;
};

} // namespace veltrox
