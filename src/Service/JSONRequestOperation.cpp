/*
 * Turns a finished request into a call of the success or failure callback, or into silence. The
 * net layer's completion runs complete() on the reply queue, which checks the transport, has
 * ReplyReader read the body and then posts the outcome to the main thread through deliver(). The
 * callbacks and key are stored before queuing and read afterwards from those threads. The cancel
 * flag is atomic because it is tested on both: once before the reply is read and again just before
 * a callback would run.
 */
#include "Service/JSONRequestOperation.h"

#include "Common/Util/SecretText.h"
#include "Service/ReloginAlert.h"
#include "Service/ReplyReader.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpError.h"

#include <algorithm>

namespace veltrox {

namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

} // namespace

std::shared_ptr<JSONRequestOperation> JSONRequestOperation::create(platform::HttpRequest request) {
    // std::make_shared cannot reach the protected constructor, hence the plain new. The shared_ptr
    // is required, since shared_from_this() is used later on.
    return std::shared_ptr<JSONRequestOperation>(new JSONRequestOperation(std::move(request)));
}

JSONRequestOperation::JSONRequestOperation(platform::HttpRequest request)
    : HttpOperation(std::move(request)) {}

const std::vector<std::string>& JSONRequestOperation::acceptableContentTypes() {
    static const std::vector<std::string> types{"application/json", "text/json", "text/javascript",
                                                "text/plain", "text/html"};
    return types;
}

bool JSONRequestOperation::canProcessRequest(const platform::HttpRequest& request) {
    std::string path = request.path();
    // ".json" is five characters long, so a path of nothing else fails the size test, while
    // "/a.json" passes. The match is case-sensitive.
    if (path.size() > 5 && path.ends_with(".json")) return true;
    std::string accept = request.header("Accept").value_or("");
    for (const auto& type : acceptableContentTypes()) {
        if (accept.find(type) != std::string::npos) return true;
    }
    return false;
}

platform::DispatchQueue& JSONRequestOperation::replyQueue() {
    // Never destroyed: completions may still be on their way to it while the process ends.
    static platform::NoDestructor<platform::DispatchQueue> queue("JSONRequestOperation.reply");
    return *queue;
}

std::optional<platform::Error>
JSONRequestOperation::transportError(const platform::HttpOperation& operation) {
    // The order decides which error is reported: a network failure first, then the status, then
    // the type. A 404 that carries an image is therefore reported as a bad status, not as a wrong
    // content type.
    if (operation.error()) return operation.error();
    const platform::HttpResponse& response = operation.response();
    if (!response.isSuccess()) {
        return platform::HttpError::make(platform::HttpErrorCode::BadServerResponse,
                                         "Expected status code in (200-299), got " +
                                             std::to_string(response.status));
    }
    std::string mime = response.mimeType();
    const auto& types = acceptableContentTypes();
    // The type must equal a list entry exactly; an empty one fails too.
    if (std::find(types.begin(), types.end(), mime) == types.end()) {
        return platform::HttpError::make(platform::HttpErrorCode::CannotDecodeContentData,
                                         "Expected content type {(" + joined(types) + ")}, got " + mime);
    }
    return std::nullopt;
}

void JSONRequestOperation::setCompletionBlockWithSuccess_desKey(Success success, Failure failure,
                                                                std::string desKey) {
    m_success = std::move(success);
    m_failure = std::move(failure);
    m_desKey = std::move(desKey);
    // The completion runs on the reply queue; the operation keeps itself alive through it (the
    // net layer releases the completion once it has run or on cancel).
    auto self = std::static_pointer_cast<JSONRequestOperation>(shared_from_this());
    setCompletion([self](platform::HttpOperation&) { self->complete(); },
                  platform::CompletionQueue::on(replyQueue()));
}

void JSONRequestOperation::cancelCallbacks() {
    // Set before cancel(), so that a completion already running on the reply queue sees the flag
    // as early as possible.
    m_callbacksCancelled = true;
    cancel();
}

void JSONRequestOperation::complete() {
    if (callbacksCancelled()) return;
    if (auto error = transportError(*this)) {
        deliverFailure(*error);
        return;
    }
    ReplyContent content = ReplyReader::read(response().body, m_desKey, response().textEncodingName());
    if (content.relogin != ReloginCase::None) {
        // The result is ignored: whether this reply raised the alert or one was already pending,
        // the caller gets no callback.
        ReloginAlert::handle(content.relogin);
        return;
    }
    // A plain bool is enough, because it is written before deliver() posts to the main thread,
    // where the callbacks read it.
    m_decrypted = content.decrypted;
    if (content.error)
        deliverFailure(*content.error);
    else
        deliverSuccess(std::move(content.value));
}

void JSONRequestOperation::deliver(
    std::function<void(JSONRequestOperation&, const Success&, const Failure&)> call) {
    auto self = std::static_pointer_cast<JSONRequestOperation>(shared_from_this());
    platform::RunLoop::main().post([self, call = std::move(call)] {
        // Tested on the thread that runs the callbacks, so a cancel made there comes either before
        // this test and stops the call, or after the task has finished or from within the callback
        // itself.
        if (self->callbacksCancelled()) return;
        // Taken out first: a callback may drop the last other reference to the operation.
        Success success = std::move(self->m_success);
        Failure failure = std::move(self->m_failure);
        // A moved-from std::function is left in an unspecified state, so both are emptied
        // explicitly.
        self->m_success = nullptr;
        self->m_failure = nullptr;
        call(*self, success, failure);
    });
}

void JSONRequestOperation::deliverSuccess(std::optional<nlohmann::json> value) {
    // The reply is wiped once the callbacks have run: a payment reply carries the merchant's key.
    deliver([value = std::move(value)](JSONRequestOperation& self, const Success& success,
                                       const Failure&) mutable {
        // The callback sees the value by reference and it is wiped on the next line, so a callback
        // that needs any of it later must take a copy.
        if (success) success(self, value);
        if (value) SecretText::wipe(*value);
    });
}

void JSONRequestOperation::deliverFailure(platform::Error error) {
    deliver([error = std::move(error)](JSONRequestOperation& self, const Success&, const Failure& failure) {
        if (failure) failure(self, error);
    });
}

} // namespace veltrox
