/*
 * Answers the peer's account requests: verification codes, registration, password recovery,
 * log-on, and changes of phone number or password. Each handler returns a rejection at the first
 * failed check, so the order of checks decides which code a request with several faults gets; the
 * account is changed only after the last check. getVerifyCode leaves a code under phone and type,
 * which registration, recovery and phone change then claim through takeVerifyCode as "1", "2" and
 * "3". Log-on issues a session, and a later log-on may resume by its key.
 */
#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <algorithm>
#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// "1" and ten more digits.
bool isPhone(const std::string& s) {
    // The length is tested first, so s[0] is read only from a string of eleven characters.
    return s.size() == 11 && s[0] == '1' && std::all_of(s.begin(), s.end(), isDigit);
}
// 32 lower-case hexadecimal digits.
bool isMd5(const std::string& s) {
    // One letter case only, since password hashes are compared as plain text: "AB..." and "ab..."
    // would differ.
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

// getVerifyCode: "1" registration, "2" password recovery, "3" phone change.
json getVerifyCode(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(phone, "phoneNo");
    NEED(type, "type");
    if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
    bool known = s.byPhone(phone) != nullptr;
    // Types "1" and "3" need a number that no account holds yet, type "2" one that an account
    // holds.
    if ((type == "1" || type == "3") && known) return rejection("02002", "该手机号已注册");
    if (type == "2" && !known) return rejection("02003", "该手机号未注册");
    if (type != "1" && type != "2" && type != "3") return rejection("01002", "参数错误：type");
    // The type is part of the key, as in "13000000000/1", so a recovery code cannot complete a
    // registration; asking again overwrites the entry for that pair.
    s.pendingCodes[phone + "/" + type] = s.code;
    return ok();
}

// registerAccount
json registerAccount(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(phone, "phoneNo");
    NEED(verify, "verifyCode");
    NEED(password, "password");
    if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
    if (s.byPhone(phone)) return rejection("02002", "该手机号已注册");
    if (!isMd5(password)) return rejection("02005", "密码格式不正确");
    // Asked for last, so a request refused for its format or a taken number never reaches the
    // pending code.
    if (!s.takeVerifyCode(phone, "1", verify)) return rejection("02006", "验证码错误或已过期");
    ServerState::Account a;
    a.userAccount = std::to_string(s.nextAccount++);
    a.phoneNo = phone;
    a.passwordMd5 = password;
    a.profile = {{"headUrl", ""}, {"nickname", ""}, {"birthday", ""}, {"sex", ""},
                 {"career", ""},  {"address", ""},  {"areaCode", ""}, {"step", ""}};
    a.favorites = json::array();
    a.columnIds = json::array();
    // A new account starts with the columns marked as default; such a column must have an "id", as
    // at() throws without one.
    for (const auto& c : s.columns)
        if (c.value("default", false)) a.columnIds.push_back(c.at("id"));
    a.feedback = json::array();
    a.inviteCodes = json::array();
    s.accounts.push_back(std::move(a));
    return ok();
}

// forgetPWD
json forgetPWD(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(phone, "phoneNo");
    NEED(verify, "verifyCode");
    NEED(password, "password");
    // No format check is needed here: a malformed number that no account holds is refused as
    // unregistered.
    ServerState::Account* a = s.byPhone(phone);
    if (!a) return rejection("02003", "该手机号未注册");
    if (!isMd5(password)) return rejection("02005", "密码格式不正确");
    if (!s.takeVerifyCode(phone, "2", verify)) return rejection("02006", "验证码错误或已过期");
    a->passwordMd5 = password;
    return ok();
}

// longon: a typed password, or the resume of a session with the key the server issued before.
json longon(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(phone, "phoneNo");
    NEED(key, "rsaPubKey");
    NEED(password, "password");
    ServerState::Account* a = s.byPhone(phone);
    if (!a) return rejection("02003", "该手机号未注册");
    // An empty password selects the resume. The key must then be non-empty and belong to a session
    // issued to this same account; with a typed password the key is not looked at.
    if (password.empty()) {
        bool known = !key.empty() &&
                     std::any_of(s.issued.begin(), s.issued.end(), [&](const ServerState::Session& held) {
                         return held.userAccount == a->userAccount && held.key->publicKeyBase64() == key;
                     });
        if (!known) return rejection("02008", "登录已失效，请重新登录");
    } else if (password != a->passwordMd5) {
        return rejection("02007", "手机号或密码错误");
    }
    // A resume gets a new session too, so the client must keep the key from this reply for its
    // next resume.
    ServerState::Session session = s.issue(*a);
    return ok({{"rsaPubKey", session.key->publicKeyBase64()}, {"userAccount", session.userAccount}});
}

// updatePhoneNo
json updatePhoneNo(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(phone, "phone");
    NEED(verify, "verifyCode");
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    if (!isPhone(phone)) return rejection("02001", "手机号格式不正确");
    // The account's own present number is refused here as well, since the lookup finds its holder.
    if (s.byPhone(phone)) return rejection("02002", "该手机号已注册");
    if (!s.takeVerifyCode(phone, "3", verify)) return rejection("02006", "验证码错误或已过期");
    a->phoneNo = phone;
    // Sessions carry their own copy of the number, which must follow the account's. Inside the
    // loop s is a session and hides the server state.
    for (auto& s : s.issued)
        if (s.userAccount == account) s.phoneNo = phone;
    return ok();
}

// updatePWD
json updatePWD(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(oldPwd, "oldPwd");
    NEED(newPwd, "newPwd");
    ServerState::Account* a = s.byAccount(account);
    if (!a) return rejection("02009", "用户不存在");
    if (!isMd5(newPwd)) return rejection("02005", "密码格式不正确");
    if (oldPwd != a->passwordMd5) return rejection("02010", "原密码错误");
    a->passwordMd5 = newPwd;
    return ok();
}

} // namespace

void addAccountHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00021001", getVerifyCode);
    add(table, state, "IF00021002", registerAccount);
    add(table, state, "IF00021003", forgetPWD);
    add(table, state, "IF00021004", longon);
    // From here on the handlers find the account by their account argument; the four above go by
    // the phone number in the request.
    add(table, state, "IF00021009", updatePhoneNo);
    add(table, state, "IF00021010", updatePWD);
}

} // namespace peer
