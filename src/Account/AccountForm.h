// The rules the account forms share (log-on, registration, password recovery, phone and password
// change), apart from any view so that tests drive them directly.
//
// - Every text read from a field is trimmed of spaces (Unicode Zs) and tabs at both ends; line
//   breaks stay. The trimmed text is what is checked and what is sent.
// - A phone number is eleven digits "1[3578][0-9]{9}", matched against the whole text.
// - Typing limits count UTF-16 code units of the text an edit would leave; an edit past the limit
//   is refused whole (a paste is never cut to fit).
// - A password is accepted with at least 6 characters after trimming.
// - Each check returns the toast of its first failing rule, or nothing when the form may be sent.
//
//     if (auto toast = AccountForm::checkLogon(phone, password)) return WiFiUtil::showMessage(*toast);
#pragma once

#include "platform/ui/TextRange.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class AccountForm {
public:
    AccountForm() = delete;

    static constexpr size_t phoneLimit = 11;
    static constexpr size_t passwordLimit = 18;
    static constexpr size_t codeLimit = 6;
    static constexpr size_t passwordMinimum = 6;
    static constexpr const char* phonePattern = "1[3578][0-9]{9}";

    // The three forms that ask for an SMS code, with the "type" each sends.
    enum class CodeForm { Register, FindPWD, ModifyPhoneNo };
    static std::string codeType(CodeForm form);

    static std::string trim(std::string_view text);
    static bool isPhoneNo(std::string_view trimmed);
    static bool isOkPassword(std::string_view trimmed);
    // Whether a field holding `current` with `limit` takes the edit replacing `range` by `replacement`.
    static bool acceptsEdit(const std::string& current, platform::TextRange range,
                            const std::string& replacement, size_t limit);

    using Toast = std::optional<std::string>;
    static Toast checkLogon(const std::string& phone, const std::string& password);
    // `currentPhone`: the number in use, which the phone change refuses as the new one.
    static Toast checkCodeRequest(CodeForm form, const std::string& phone,
                                  const std::string& currentPhone = {});
    static Toast checkRegister(const std::string& phone, const std::string& code,
                               const std::string& password);
    static Toast checkFindPWD(const std::string& phone, const std::string& code, const std::string& password);
    static Toast checkModifyPhoneNo(const std::string& phone, const std::string& currentPhone,
                                    const std::string& code);
    static Toast checkModifyPWD(const std::string& newPassword);
};

} // namespace veltrox
