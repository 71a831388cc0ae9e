/*
 * Turns account, profile, favourites, feedback and statistics operations into service calls. Each
 * method shapes the request body from its parameters, and most leave the sending to a helper that
 * differs by what the caller gets back: a fixed "success", one model, or a list of models. longon
 * and getPushTag assemble their own calls because they read the reply in other ways. longon also
 * writes the session key, the account and the phone number to the user defaults, so it has to
 * succeed before the operations that sign with the session key can be used.
 */
#include "Service/UserService.h"

#include "Common/Util/CRSA.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/MD5.h"
#include "Common/Util/NSError_Helper.h"
#include "Common/Util/Session.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceParams.h"
#include "Service/StoredReply.h"

#include "platform/foundation/UserDefaults.h"

namespace veltrox {

namespace {

const ServiceCode kUser = ServiceCalls::code("IFAPP0002");
// Names the built-in key because its operations run before any log-on has stored a session key.
// Using kUser for them would tie log-on to a session that does not exist yet.
const ServiceCode kUserBeforeSession = ServiceCalls::code("IFAPP0002", ServiceCalls::Key::BuiltIn);
// Its two operations go through sendForSuccess, which sets no images. They are therefore posted to
// the API path like other calls, not to the file server.
const ServiceCode kUpload = ServiceCalls::code("IFAPP0018");

// Hashes the typed text before it enters a body. longon does not use this helper, because there an
// empty password has to stay empty.
std::string digest(const nlohmann::json& params, std::string_view key) {
    return MD5::md5_16(ServiceParams::text(params, key));
}

// Sends `body` and answers "success" to an accepted reply.
void sendForSuccess(const ServiceCode& code, std::string tid, nlohmann::json body, UserService::Text success,
                    Failure failed) {
    ServiceCall call = ServiceCalls::make(code, std::move(tid), std::move(body), std::move(failed));
    // The reply body is ignored: being accepted is the whole answer, so the caller gets the fixed
    // text "success".
    call.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    ServiceRequest::send(std::move(call));
}

// Sends `body` and answers the model `T` built from the accepted body; with a stored-reply key
// the reply is kept and answers again after a transport failure.
template <typename T>
void sendForModel(std::string tid, nlohmann::json body, Success<T> success, Failure failed,
                  const char* storedKey = nullptr) {
    // Shared by the fresh and the stored reply, so that both reach the caller as a model built the
    // same way.
    auto build = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<T>(ReplyCheck::body(reply)));
    };
    // `failed` is copied here, not moved, because the transport-failure handler below needs it as
    // well.
    ServiceCall call = ServiceCalls::make(kUser, std::move(tid), std::move(body), failed);
    // `storedKey` is captured as a bare pointer and read when the reply arrives, so it must point
    // to text that lives that long. The string literals passed by the callers do.
    call.accepted = [build, storedKey](const nlohmann::json& reply) {
        if (storedKey) ServiceRequest::storeReply(storedKey, reply); // kept before anyone hears of it
        build(reply);
    };
    // Set only when a key is given, since transportFailed replaces `failed` for transport
    // failures. Without a key it stays empty and the caller gets the transport error directly.
    if (storedKey)
        call.transportFailed = [build, failed, storedKey](const platform::Error& error) {
            StoredReply::answer(storedKey, error, failed, build);
        };
    ServiceRequest::send(std::move(call));
}

// Sends an empty body and answers the models `T` of the accepted body's list `listKey`.
template <typename T>
void sendForList(std::string tid, const char* listKey, Success<std::vector<T>> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kUser, std::move(tid), nlohmann::json::object(), std::move(failed));
    // `listKey` is held as a pointer until the reply arrives, so pass a string literal here too.
    call.accepted = [success, listKey](const nlohmann::json& reply) {
        std::vector<T> list;
        ModelFill::list(ReplyCheck::body(reply), listKey, list);
        callBack(success, list);
    };
    ServiceRequest::send(std::move(call));
}

// An upload to the file server: the envelope as the part "json", then the image parts.
void sendUpload(std::string tid, nlohmann::json body, HTTPClient::SendDictionary images,
                UserService::Text success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kUser, std::move(tid), std::move(body), std::move(failed));
    // Assigning the dictionary, even an empty one, gives the optional a value, and that marks the
    // call as an upload. A profile change without a picture thus still goes to the file server.
    call.images = std::move(images);
    call.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    ServiceRequest::send(std::move(call));
}

} // namespace

void UserService::getVerifyCode(const nlohmann::json& params, Text success, Failure failed) {
    sendForSuccess(kUserBeforeSession, "IF00021001", ServiceParams::body(params, {"phoneNo", "type"}),
                   std::move(success), std::move(failed));
}

void UserService::registerAccount(const nlohmann::json& params, Text success, Failure failed) {
    // "password" is left out of the copied keys, so that only its digest is placed in the body.
    nlohmann::json body = ServiceParams::body(params, {"phoneNo", "verifyCode"});
    body["password"] = digest(params, "password");
    sendForSuccess(kUserBeforeSession, "IF00021002", std::move(body), std::move(success), std::move(failed));
}

void UserService::forgetPWD(const nlohmann::json& params, Text success, Failure failed) {
    nlohmann::json body = ServiceParams::body(params, {"phoneNo", "verifyCode"});
    body["password"] = digest(params, "password");
    sendForSuccess(kUserBeforeSession, "IF00021003", std::move(body), std::move(success), std::move(failed));
}

void UserService::longon(const nlohmann::json& params, Text success, Failure failed) {
    // Kept in a local because the reply handler stores the number that was sent, and `params` may
    // be gone by then.
    std::string phoneNo = ServiceParams::text(params, "phoneNo");
    std::string password = ServiceParams::text(params, "password");
    // An empty password is sent as "" and not hashed, since the MD5 of an empty text is itself a
    // 32-digit string and would no longer look empty.
    nlohmann::json body{{"phoneNo", phoneNo},
                        {"rsaPubKey", ServiceParams::text(params, "rsaPubKey")},
                        {"password", password.empty() ? std::string() : MD5::md5_16(password)}};
    ServiceCall call =
        ServiceCalls::make(kUserBeforeSession, "IF00021004", std::move(body), std::move(failed));
    // The parameter `failed` was moved from in the line above, so the handler takes its copy back
    // from the call. The copy is made before the call itself is moved into send().
    call.accepted = [success, failed = call.failed, phoneNo](const nlohmann::json& reply) {
        // `key` and `account` below point into this object, so it has to stay alive until their
        // texts are stored.
        nlohmann::json replyBody = ReplyCheck::body(reply);
        // A reply without an account, or with a session key no request could be sent with, opens no
        // session: the log-on failed, and whatever session was stored stays.
        const nlohmann::json* key = ModelFill::member(replyBody, DefaultsKey::rsaPublicKey);
        const nlohmann::json* account = ModelFill::member(replyBody, DefaultsKey::account);
        // The null tests come before the dereferences. A reply with a usable key but the account
        // "" ends here: `failed` gets the general error although the server accepted the log-on,
        // and no default is touched.
        if (!key || !CRSA::isUsablePublicKey(ModelFill::textOf(*key)) || !account ||
            ModelFill::textOf(*account).empty()) {
            callBack(failed, NSError_Helper::errorWithMsg());
            return;
        }
        // All three values are written before the callback, so a request made from inside the
        // success handler already finds the new session.
        auto& defaults = platform::UserDefaults::standard();
        defaults.setString(DefaultsKey::rsaPublicKey, ModelFill::textOf(*key));
        defaults.setString(DefaultsKey::account, ModelFill::textOf(*account));
        defaults.setString(DefaultsKey::phoneNumber, phoneNo);
        Defaults::store(); // a failed write leaves the session to this run only
        callBack(success, nlohmann::json("success"));
    };
    ServiceRequest::send(std::move(call));
}

void UserService::getColumn(const nlohmann::json&, Success<ColumnList> success, Failure failed) {
    // With no SSID stored, "ssid" is sent as an empty text, so the member is present in each
    // request.
    sendForModel<ColumnList>(
        "IF00021005",
        {{"ssid", platform::UserDefaults::standard().stringForKey(DefaultsKey::ssid).value_or("")}},
        std::move(success), std::move(failed), "getColumn");
}

void UserService::updateColumn(const nlohmann::json& params, Text success, Failure failed) {
    sendForSuccess(kUser, "IF00021006", ServiceParams::body(params, {"add"}), std::move(success),
                   std::move(failed));
}

void UserService::getUserInfo(const nlohmann::json&, Success<UserInfo> success, Failure failed) {
    sendForModel<UserInfo>("IF00021007", nlohmann::json::object(), std::move(success), std::move(failed),
                           "getUserInfo");
}

void UserService::updateUserInfo(const nlohmann::json& params, Text success, Failure failed) {
    nlohmann::json body = nlohmann::json::object();
    // Only fields the parameters hold are sent. For example, parameters with "nickname" and "sex"
    // give a body with just those two, and the other four are absent rather than empty.
    for (const char* key : {"nickname", "birthday", "sex", "career", "areaCode", "step"})
        if (ModelFill::member(params, key)) body[key] = ServiceParams::value(params, key);
    HTTPClient::SendDictionary images;
    if (ModelFill::member(params, "head")) images["head"] = ServiceParams::data(params, "head");
    sendUpload("IF00021008", std::move(body), std::move(images), std::move(success), std::move(failed));
}

void UserService::updatePhoneNo(const nlohmann::json& params, Text success, Failure failed) {
    // Written out by hand because the server's "phone" and the parameter's "phoneNo" differ in
    // name.
    nlohmann::json body{{"phone", ServiceParams::value(params, "phoneNo")},
                        {"verifyCode", ServiceParams::value(params, "verifyCode")}};
    sendForSuccess(kUser, "IF00021009", std::move(body), std::move(success), std::move(failed));
}

void UserService::updatePWD(const nlohmann::json& params, Text success, Failure failed) {
    nlohmann::json body{{"oldPwd", digest(params, "oldPwd")}, {"newPwd", digest(params, "newPwd")}};
    sendForSuccess(kUser, "IF00021010", std::move(body), std::move(success), std::move(failed));
}

void UserService::feedback(const nlohmann::json& params, Text success, Failure failed) {
    HTTPClient::SendDictionary images;
    // Unlike "head" in updateUserInfo, the three entries are set without testing whether the
    // parameter is there.
    for (const char* image : {"img1", "img2", "img3"})
        images[image] = ServiceParams::data(params, image);
    sendUpload("IF00021011", ServiceParams::body(params, {"content"}), std::move(images), std::move(success),
               std::move(failed));
}

void UserService::getPushTag(const nlohmann::json&, Text success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kUser, "IF00021012", nlohmann::json::object(), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        // Passes on the JSON value of "tags" itself, so the caller must not expect the text
        // "success" here.
        callBack(success, ModelFill::valueOf(ReplyCheck::body(reply), "tags"));
    };
    ServiceRequest::send(std::move(call));
}

void UserService::getInvitationCodeList(const nlohmann::json&, Success<std::vector<InviteCodeInfo>> success,
                                        Failure failed) {
    sendForList<InviteCodeInfo>("IF00021013", "inviteCode", std::move(success), std::move(failed));
}

void UserService::getFeedbackList(const nlohmann::json&, Success<std::vector<FeedbackInfo>> success,
                                  Failure failed) {
    sendForList<FeedbackInfo>("IF00021014", "suggestionList", std::move(success), std::move(failed));
}

void UserService::updateFavor(const nlohmann::json& params, Text success, Failure failed) {
    sendForSuccess(kUser, "IF00021015", ServiceParams::body(params, {"mainType", "subType", "id", "status"}),
                   std::move(success), std::move(failed));
}

void UserService::getFavorList(const nlohmann::json& params, Success<FavorListInfo> success, Failure failed) {
    // No stored-reply key is passed, so a transport failure goes straight to `failed` and no
    // earlier list is shown.
    sendForModel<FavorListInfo>("IF00021016", ServiceParams::body(params, {"mainType"}), std::move(success),
                                std::move(failed));
}

void UserService::uploadStatisticsWithArray(const nlohmann::json& statistics, Text success, Failure failed) {
    // The doubled braces matter: they build an object with one member, so an empty list goes out
    // as {"statistics": []}. With single braces nlohmann::json would build the array
    // ["statistics", []].
    sendForSuccess(kUpload, "IF00181001", {{"statistics", statistics}}, std::move(success),
                   std::move(failed));
}

void UserService::uploadErrorLog(const nlohmann::json& params, Text success, Failure failed) {
    sendForSuccess(kUpload, "IF00181002", ServiceParams::body(params, {"logs"}), std::move(success),
                   std::move(failed));
}

// Both calls are needed because this service posts to the API path and also uploads through the
// file client. Neither is limited to this service's own requests.
void UserService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
    ServiceRequest::cancelUploads();
}

} // namespace veltrox
