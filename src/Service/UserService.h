// User accounts, the profile, the user's news channels and favourites, feedback, and the upload of
// usage statistics and of the error log. "rid" "IFAPP0002" ("IFAPP0018" for the two uploads).
//
// getVerifyCode, registerAccount, forgetPWD and longon run without a session and sign with the
// built-in server key; every other operation needs the session a successful longon stored.
// Passwords are never sent in clear: the service sends the lowercase hexadecimal MD5 of the typed
// text (longon sends the empty text for the empty password of a resumed session).
#pragma once

#include "Model/ColumnList.h"
#include "Model/FavorListInfo.h"
#include "Model/FeedbackInfo.h"
#include "Model/InviteCodeInfo.h"
#include "Model/UserInfo.h"
#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace veltrox {

class UserService {
public:
    UserService() = delete;

    using Text = Success<nlohmann::json>; // "success" or a value of the reply body

    // "IF00021001" {"phoneNo", "type"}.
    static void getVerifyCode(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021002" {"phoneNo", "verifyCode", "password" (MD5)}.
    static void registerAccount(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021003" {"phoneNo", "verifyCode", "password" (MD5)}.
    static void forgetPWD(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021004" {"phoneNo", "rsaPubKey", "password" (MD5; "" for ""}. On success stores the
    // reply's "rsaPubKey" and "userAccount" and the request's "phoneNo" in the user defaults. A
    // reply whose "rsaPubKey" is no usable RSA public key (CRSA::isUsablePublicKey) is a failure
    // ("发生错误!") and stores nothing.
    static void longon(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021005" {"ssid": the stored SSID}; stored reply "getColumn".
    static void getColumn(const nlohmann::json& params, Success<ColumnList> success, Failure failed);
    // "IF00021006" {"add": the list of the user's channel ids, unchanged}.
    static void updateColumn(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021007" {}; stored reply "getUserInfo".
    static void getUserInfo(const nlohmann::json& params, Success<UserInfo> success, Failure failed);
    // "IF00021008" to the file server: the profile keys the parameters hold ("nickname",
    // "birthday", "sex", "career", "areaCode", "step") and the image data "head" when given.
    static void updateUserInfo(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021009" {"phone": parameter "phoneNo", "verifyCode"}.
    static void updatePhoneNo(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021010" {"oldPwd", "newPwd"} (MD5 each).
    static void updatePWD(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021011" to the file server: {"content"} and the image data "img1" to "img3" given.
    static void feedback(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021012" {}. Success: the body's "tags" unchanged.
    static void getPushTag(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021013" {}. Success: the body's "inviteCode" items.
    static void getInvitationCodeList(const nlohmann::json& params,
                                      Success<std::vector<InviteCodeInfo>> success, Failure failed);
    // "IF00021014" {}. Success: the body's "suggestionList" items.
    static void getFeedbackList(const nlohmann::json& params, Success<std::vector<FeedbackInfo>> success,
                                Failure failed);
    // "IF00021015" {"mainType", "subType", "id", "status"} ("0" add, "1" remove).
    static void updateFavor(const nlohmann::json& params, Text success, Failure failed);
    // "IF00021016" {"mainType"}.
    static void getFavorList(const nlohmann::json& params, Success<FavorListInfo> success, Failure failed);
    // "IF00181001" {"statistics": the rows, each [name, type id, count]; an empty list is sent too}.
    static void uploadStatisticsWithArray(const nlohmann::json& statistics, Text success, Failure failed);
    // "IF00181002" {"logs": the error-log text}.
    static void uploadErrorLog(const nlohmann::json& params, Text success, Failure failed);
    // Cancels every pending API request and every pending upload to the file server.
    static void cancelRequst();
};

} // namespace veltrox
