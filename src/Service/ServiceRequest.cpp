#include "Service/ServiceRequest.h"

#include "Common/Util/Common.h"
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/SecurityDES.h"
#include "Common/Util/Session.h"
#include "Service/FileAppClient.h"
#include "Service/ReplyCheck.h"
#include "Service/WiFiAppClient.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <utility>
#include <vector>

namespace veltrox {

namespace {

void fail(const std::function<void(const platform::Error&)>& failed, const platform::Error& error) {
    if (failed) failed(error);
}

} // namespace

void ServiceRequest::send(ServiceCall call) {
    auto envelope = RequestEnvelope::build(call.code, call.body);
    if (!envelope.ok()) {
        platform::RunLoop::main().post(
            [failed = std::move(call.failed), error = envelope.error()] { fail(failed, error); });
        return;
    }
    std::string tid = call.code.tid;
    auto onAccept = std::move(call.accepted);
    auto onFail = call.failed;
    auto rejectionError = std::move(call.rejectionError);
    const bool logsErrors = call.logsErrors;
    auto success = [onAccept, onFail, rejectionError,
                    logsErrors](JSONRequestOperation& operation, const std::optional<nlohmann::json>& reply) {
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
        if (logsErrors) Common::writeToFileWithError(error, tid);
        if (transportFailed)
            transportFailed(error);
        else
            fail(onFail, error);
    };
    std::string desKey = SecurityDES::getDESKey();
    if (call.images) {
        HTTPClient::SendDictionary send = *call.images;
        send["json"] = platform::Json::write(envelope.value());
        FileAppClient::sharedClient().multipartpostPath_desKey(kUploadPath, envelope.value(), send, success,
                                                               failure, desKey);
    } else {
        WiFiAppClient::sharedClient().postPath_desKey(kAPIPath, envelope.value(), success, failure, desKey);
    }
}

namespace {

// Whether the value nests deeper than `limit` containers (without recursing).
bool nestsDeeperThan(const nlohmann::json& value, size_t limit) {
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
    if (!nestsDeeperThan(reply, kStoredReplyDepth))
        text = platform::Json::write(reply, kStoredReplyBytes + 1);
    if (text.empty() || text.size() > kStoredReplyBytes)
        defaults.removeObject(key);
    else
        defaults.setString(key, std::move(text));
    Defaults::store(defaults);
}

std::optional<nlohmann::json> ServiceRequest::storedReply(const std::string& key) {
    std::string text = platform::UserDefaults::standard().stringForKey(key).value_or("");
    if (text.empty()) return std::nullopt;
    auto value = platform::Json::parse(text);
    if (!value.ok()) return std::nullopt;
    return std::move(value).value();
}

void ServiceRequest::cancelAPIRequests() {
    WiFiAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kAPIPath);
}

void ServiceRequest::cancelUploads() {
    FileAppClient::sharedClient().cancelAllHTTPOperationsWithMethod("POST", kUploadPath);
}

} // namespace veltrox
