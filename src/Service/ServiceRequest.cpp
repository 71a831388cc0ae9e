/*
 * Sends service calls: each is wrapped in an encrypted envelope, posted through the upload client
 * or the API client, and its reply is judged by ReplyCheck before the caller's callbacks run.
 * While the cipher warm-up runs, calls are held in Waiting and sent in order once it is done. That
 * state has no lock, so sending, flushing and cancelling belong on one thread. Apart from this,
 * replies can be kept as JSON text in the user defaults, within a depth and a size limit.
 */
#include "Service/ServiceRequest.h"

#include "Common/Util/CipherWarmUp.h"
#include "Common/Util/Common.h"
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/SecurityDES.h"
#include "Common/Util/Session.h"
#include "Service/FileAppClient.h"
#include "Service/ReplyCheck.h"
#include "Service/WiFiAppClient.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteBatch.h"

#include <utility>
#include <vector>

namespace veltrox {

namespace {

void fail(const std::function<void(const platform::Error&)>& failed, const platform::Error& error) {
    if (failed) failed(error);
}

// Calls made while OpenSSL's first use runs off the main thread (CipherWarmUp), in the order made.
struct Waiting {
    std::vector<ServiceCall> calls;
    bool flushAsked = false;
};

Waiting& waiting() {
    static platform::NoDestructor<Waiting> state;
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting([] { waiting() = Waiting(); });
    return *state;
}

void sendNow(ServiceCall call);

// Sends what waited, in one turn: the key file the envelopes share is written once, on the write
// queue (the turn does not wait for the disk).
void sendWaiting() {
    Waiting& held = waiting();
    // The flag and the list are reset before the loop, so a call made while it runs can queue
    // afresh and ask for its own flush.
    held.flushAsked = false;
    auto calls = std::move(held.calls);
    held.calls.clear();
    platform::WriteBatch writes(platform::WriteBatch::End::OnTheWriteQueue);
    for (auto& call : calls)
        sendNow(std::move(call));
}

// Drops waiting calls of one client: uploads or the others.
void dropWaiting(bool uploads) {
    auto& calls = waiting().calls;
    // Having `images` is what makes a call an upload. A dropped call gets no callback.
    std::erase_if(calls, [uploads](const ServiceCall& call) { return call.images.has_value() == uploads; });
}

} // namespace

void ServiceRequest::send(ServiceCall call) {
    Waiting& held = waiting();
    // Behind calls that wait, so that the server sees them in the order made.
    if (CipherWarmUp::isRunning() || !held.calls.empty()) {
        held.calls.push_back(std::move(call));
        // One flush serves all the calls that wait: three calls ask for it once. The flag stays
        // set when a cancel empties the list, and the flush already asked for then sends whatever
        // was added since.
        if (!held.flushAsked) {
            held.flushAsked = true;
            CipherWarmUp::whenDone(&sendWaiting);
        }
        return;
    }
    sendNow(std::move(call));
}

namespace {

void sendNow(ServiceCall call) {
    auto envelope = RequestEnvelope::build(call.code, call.body);
    if (!envelope.ok()) {
        // Posted instead of called, so that the failure callback does not run inside the caller's
        // own send().
        platform::RunLoop::main().post(
            [failed = std::move(call.failed), error = envelope.error()] { fail(failed, error); });
        return;
    }
    std::string tid = call.code.tid;
    auto onAccept = std::move(call.accepted);
    // Copied because both handlers below need it: one for a rejected reply, the other for a failed
    // request.
    auto onFail = call.failed;
    auto rejectionError = std::move(call.rejectionError);
    const bool logsErrors = call.logsErrors;
    auto success = [onAccept, onFail, rejectionError,
                    logsErrors](JSONRequestOperation& operation, const std::optional<nlohmann::json>& reply) {
        // The dereferences below rest on the verdict: `accepted` and `shouldLog` are set only for
        // a JSON object, and a rejection carries an error.
        ReplyVerdict verdict = ReplyCheck::check(reply, operation.replyWasDecrypted(), rejectionError);
        if (verdict.accepted) {
            if (onAccept) onAccept(*reply);
            return;
        }
        if (verdict.shouldLog && logsErrors) Common::writeErrorResponseToFile(*reply);
        fail(onFail, *verdict.error);
    };
    auto failure = [tid, onFail, logsErrors, transportFailed = std::move(call.transportFailed)](
                       JSONRequestOperation&, const platform::Error& error) {
        // A request that failed is logged with its `tid`. `transportFailed`, when set, replaces
        // `failed` for this case; it is not called in addition.
        if (logsErrors) Common::writeToFileWithError(error, tid);
        if (transportFailed)
            transportFailed(error);
        else
            fail(onFail, error);
    };
    // Asked for again because build() returns the envelope without the key it used.
    std::string desKey = SecurityDES::getDESKey();
    if (call.images) {
        HTTPClient::SendDictionary send = *call.images;
        // An upload carries the envelope a second time, as text under "json" in the copied
        // dictionary.
        send["json"] = platform::Json::write(envelope.value());
        FileAppClient::sharedClient().multipartpostPath_desKey(ServiceRequest::kUploadPath, envelope.value(),
                                                               send, success, failure, desKey);
    } else {
        WiFiAppClient::sharedClient().postPath_desKey(ServiceRequest::kAPIPath, envelope.value(), success,
                                                      failure, desKey);
    }
}

} // namespace

namespace {

// Whether the value nests deeper than `limit` containers (without recursing).
bool nestsDeeperThan(const nlohmann::json& value, size_t limit) {
    // The outermost value counts as depth 1, and scalars do not count. With a limit of 2, [[1]]
    // passes and [[[1]]] is too deep. The explicit stack keeps a deeply nested reply from using up
    // the call stack.
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [item, depth] = pending.back();
        pending.pop_back();
        if (!item->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& child : *item)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

} // namespace

void ServiceRequest::storeReply(const std::string& key, const nlohmann::json& reply) {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    std::string text;
    // The limit passed is one byte above the allowed size, so a text that reaches it fails the
    // size test below and is not stored cut off. A reply that nests too deep leaves the text
    // empty.
    if (!nestsDeeperThan(reply, kStoredReplyDepth))
        text = platform::Json::write(reply, kStoredReplyBytes + 1);
    // Removing the key, instead of just not writing, keeps an older reply from being read back as
    // the current one.
    if (text.empty() || text.size() > kStoredReplyBytes)
        defaults.removeObject(key);
    else
        defaults.setString(key, std::move(text));
    Defaults::store();
}

std::optional<nlohmann::json> ServiceRequest::storedReply(const std::string& key) {
    std::string text = platform::UserDefaults::standard().stringForKey(key).value_or("");
    // Nothing stored and text that no longer parses look the same to the caller.
    if (text.empty()) return std::nullopt;
    auto value = platform::Json::parse(text);
    if (!value.ok()) return std::nullopt;
    return std::move(value).value();
}

void ServiceRequest::cancelAPIRequests() {
    // Waiting calls have not reached the client yet, so its cancel alone would miss them and the
    // flush would still send them.
    dropWaiting(false);
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
}

void ServiceRequest::cancelUploads() {
    dropWaiting(true);
    FileAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kUploadPath);
}

} // namespace veltrox
