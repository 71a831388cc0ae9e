/*
 * Checks the text of account forms without touching a view or keeping state. Each check runs its
 * rules in order and returns the message of the first that fails, or an empty optional when none
 * does. The checks do not trim: callers pass text that has been through trim, since surrounding
 * blanks would make the phone pattern fail and count towards a password's length.
 */
#include "Account/AccountForm.h"

#include "Common/Util/WiFiUtil.h"

#include "platform/foundation/Text.h"

namespace veltrox {

namespace {

constexpr const char* badPhone = "手机号格式不正确";
constexpr const char* noCode = "请输入验证码";
constexpr const char* badNewPassword = "请输入新密码（6-18位数字、字母和特殊字符）";

} // namespace

std::string AccountForm::codeType(CodeForm form) {
    switch (form) {
    case CodeForm::Register:
        return "1";
    case CodeForm::FindPWD:
        return "2";
    case CodeForm::ModifyPhoneNo:
        return "3";
    }
    // Reached only by a value outside the three enumerators, as each of them returns above.
    return {};
}

std::string AccountForm::trim(std::string_view text) {
    return platform::Text::trimWhitespace(text);
}

bool AccountForm::isPhoneNo(std::string_view trimmed) {
    return platform::Text::matchesWhole(trimmed, phonePattern);
}

// Counts the minimum in UTF-16 units and leaves the other rules to WiFiUtil::isOkPWD, which is not
// asked about shorter text.
bool AccountForm::isOkPassword(std::string_view trimmed) {
    return platform::utf16Length(std::string(trimmed)) >= passwordMinimum &&
           WiFiUtil::isOkPWD(std::string(trimmed));
}

bool AccountForm::acceptsEdit(const std::string& current, platform::TextRange range,
                              const std::string& replacement, size_t limit) {
    // With a limit of 11, replacing one of 11 characters by another still gives 11 and passes,
    // while inserting one gives 12 and is refused.
    return platform::utf16Length(platform::replacingRange(current, range, replacement)) <= limit;
}

// Tests the password's length but not isOkPWD, which the forms setting a new password apply.
AccountForm::Toast AccountForm::checkLogon(const std::string& phone, const std::string& password) {
    if (phone.empty()) return "请输入手机号码";
    if (!isPhoneNo(phone)) return badPhone;
    if (password.empty()) return "请输入密码";
    if (platform::utf16Length(password) < passwordMinimum) return "密码需要6位或以上";
    return {};
}

// Registration has no rule of its own for an empty number, which therefore gets the bad-format
// message.
AccountForm::Toast AccountForm::checkCodeRequest(CodeForm form, const std::string& phone,
                                                 const std::string& currentPhone) {
    if (form == CodeForm::FindPWD && phone.empty()) return "手机号不能为空";
    if (form == CodeForm::ModifyPhoneNo && phone.empty()) return "请输入手机号";
    if (!isPhoneNo(phone)) return badPhone;
    if (form == CodeForm::ModifyPhoneNo && phone == currentPhone) return "手机号不能一致";
    return {};
}

AccountForm::Toast AccountForm::checkRegister(const std::string& phone, const std::string& code,
                                              const std::string& password) {
    if (!isPhoneNo(phone)) return badPhone;
    if (code.empty()) return noCode;
    if (!isOkPassword(password)) return "请输入密码（6-18位数字、字母和特殊字符）";
    return {};
}

AccountForm::Toast AccountForm::checkFindPWD(const std::string& phone, const std::string& code,
                                             const std::string& password) {
    if (phone.empty()) return "手机号不能为空";
    if (!isPhoneNo(phone)) return badPhone;
    if (code.empty()) return noCode;
    if (!isOkPassword(password)) return badNewPassword;
    return {};
}

AccountForm::Toast AccountForm::checkModifyPhoneNo(const std::string& phone, const std::string& currentPhone,
                                                   const std::string& code) {
    if (!isPhoneNo(phone)) return badPhone;
    if (phone == currentPhone) return "手机号不能一致";
    if (code.empty()) return noCode;
    return {};
}

AccountForm::Toast AccountForm::checkModifyPWD(const std::string& newPassword) {
    if (!isOkPassword(newPassword)) return badNewPassword;
    return {};
}

} // namespace veltrox
