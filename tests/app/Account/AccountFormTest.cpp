// The shared rules of the account forms, without any screen.
#include "Account/AccountForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace veltrox {
namespace {

using Toast = std::optional<std::string>;

// Trimming works on the two ends only. Text of nothing but blanks becomes empty, which is what
// lets the logon test below treat a password of six spaces as missing.
TEST(AccountForm, TrimsSpacesAndTabsButNotLineBreaks) {
    struct Case {
        std::string input, trimmed;
    } cases[] = {
        {"  13800138000\t", "13800138000"},
        {"\u3000abc123\u3000", "abc123"}, // ideographic space (Zs)
        {"\u00a0 abc123", "abc123"},      // no-break space (Zs)
        {"\nabc123\n", "\nabc123\n"},     // line breaks stay
        {" ab c ", "ab c"},               // inner spaces stay
        {"      ", ""},
    };
    // The quotes in the failure message make blanks at either end of the input visible.
    for (const auto& c : cases)
        EXPECT_EQ(AccountForm::trim(c.input), c.trimmed) << '"' << c.input << '"';
}

// The accepted numbers have eleven ASCII digits and begin with 13, 15, 17 or 18. The check does
// not trim: a leading space or a final line break is enough to refuse a number, so callers must
// trim first. The final line break has its own row because in many regex dialects "$" also matches
// just before one. The "|" row has the right length, so it fails on its second character alone; a
// character class written like [3|5] would let it through.
TEST(AccountForm, PhoneNumberMatchesTheWholeText) {
    struct Case {
        std::string phone;
        bool valid;
    } cases[] = {
        {"13800138000", true},
        {"15912345678", true},
        {"17012345678", true},
        {"18012345678", true},
        {"14012345678", false},
        {"16012345678", false},
        {"1|123456789", false}, // "|" is no digit
        {"1380013800", false},
        {"138001380001", false},
        {"", false},
        {"23800138000", false},
        {"a13800138000", false},
        {"1380013800x", false},
        {" 13800138000", false},
        {"13800138000\n", false},
        {"１３８００１３８０００", false}, // full-width digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountForm::isPhoneNo(c.phone), c.valid) << c.phone;
}

// An edit is judged by the length it would leave: the current length, less the range's length,
// plus the replacement's, all in UTF-16 units. Replacing 8 of 11 digits with 8 others gives 11 - 8
// + 8 = 11 and passes, while 17 letters plus an emoji give 17 + 2 = 19 and break the password
// limit of 18. The answer is only yes or no, so a paste that is too long is not shortened to fit.
TEST(AccountForm, TypingLimitsCountUtf16UnitsAndRefuseWholeEdits) {
    using platform::TextRange;
    struct Case {
        const char* what;
        std::string current;
        // The range is given as start and length, counted in UTF-16 units of the current text. A
        // length of 0 inserts at the start position.
        TextRange range;
        std::string replacement;
        size_t limit;
        bool accepted;
    } cases[] = {
        {"eleventh digit", "1380013800", {10, 0}, "0", AccountForm::phoneLimit, true},
        {"twelfth digit", "13800138000", {11, 0}, "1", AccountForm::phoneLimit, false},
        {"paste that fits exactly", "1380013", {7, 0}, "8000", AccountForm::phoneLimit, true},
        {"paste one too long is refused whole", "1380013", {7, 0}, "80001", AccountForm::phoneLimit, false},
        {"paste over a selection", "13800138000", {3, 8}, "12345678", AccountForm::phoneLimit, true},
        {"deleting", "13800138000", {10, 1}, "", AccountForm::phoneLimit, true},
        {"eighteenth password character",
         "abcdefghijklmnopq",
         {17, 0},
         "r",
         AccountForm::passwordLimit,
         true},
        {"nineteenth password character",
         "abcdefghijklmnopqr",
         {18, 0},
         "s",
         AccountForm::passwordLimit,
         false},
        {"CJK counts one unit each",
         "密码密码密码密码密码密码密码密码密",
         {17, 0},
         "码",
         AccountForm::passwordLimit,
         true},
        {"emoji counts two units", "abcdefghijklmnopq", {17, 0}, "😀", AccountForm::passwordLimit, false},
        {"emoji that fits", "abcdefghijklmnop", {16, 0}, "😀", AccountForm::passwordLimit, true},
        {"sixth code digit", "12345", {5, 0}, "6", AccountForm::codeLimit, true},
        {"code paste too long", "12345", {5, 0}, "67", AccountForm::codeLimit, false},
        {"code paste into empty", "", {0, 0}, "1234567", AccountForm::codeLimit, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountForm::acceptsEdit(c.current, c.range, c.replacement, c.limit), c.accepted) << c.what;
}

// The first rule that fails decides the toast: phone missing, phone malformed, password missing,
// password shorter than six characters. Rows with two faults pin this order, such as the ten-digit
// phone with an empty password, which must report the phone. No toast (nullopt) means the form may
// be sent.
TEST(AccountForm, LogonChecksInOrder) {
    struct Case {
        std::string phone, password;
        Toast toast;
    } cases[] = {
        {"", "", "请输入手机号码"},
        {"", "abc123456", "请输入手机号码"},
        {"1380013800", "", "手机号格式不正确"},
        {"1|123456789", "abc123456", "手机号格式不正确"},
        {"13800138000", AccountForm::trim("      "), "请输入密码"},
        {"13800138000", "12345", "密码需要6位或以上"},
        {"13800138000", "123456", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountForm::checkLogon(c.phone, c.password), c.toast) << c.phone << " / " << c.password;
}

// The three forms differ mostly in how they answer an empty phone: Register has no message of its
// own for it and reports a malformed number, while the other two each have their own wording. The
// current number matters only to ModifyPhoneNo, which refuses a new number equal to it; the other
// forms' rows leave it empty.
TEST(AccountForm, CodeRequestChecksPerForm) {
    using Form = AccountForm::CodeForm;
    struct Case {
        Form form;
        std::string phone, current;
        Toast toast;
    } cases[] = {
        {Form::Register, "", "", "手机号格式不正确"},
        {Form::Register, "1380013800", "", "手机号格式不正确"},
        {Form::Register, "13912345678", "", std::nullopt},
        {Form::FindPWD, "", "", "手机号不能为空"},
        {Form::FindPWD, "1|123456789", "", "手机号格式不正确"},
        {Form::FindPWD, "13800138000", "", std::nullopt},
        {Form::ModifyPhoneNo, "", "13800138000", "请输入手机号"},
        {Form::ModifyPhoneNo, "2380013800", "13800138000", "手机号格式不正确"},
        {Form::ModifyPhoneNo, "13800138000", "13800138000", "手机号不能一致"},
        {Form::ModifyPhoneNo, "13912345678", "13800138000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountForm::checkCodeRequest(c.form, c.phone, c.current), c.toast) << c.phone;
    // The types are text, one for each form. They are pinned here so that a change to the enum's
    // order cannot shift them unnoticed.
    EXPECT_EQ(AccountForm::codeType(Form::Register), "1");
    EXPECT_EQ(AccountForm::codeType(Form::FindPWD), "2");
    EXPECT_EQ(AccountForm::codeType(Form::ModifyPhoneNo), "3");
}

// The calls for each form repair one fault at a time, so each expected toast shows which rule
// comes next. The third argument differs between forms: it is the password for checkRegister and
// checkFindPWD, but the code for checkModifyPhoneNo, whose second argument is the current number.
TEST(AccountForm, SubmitChecksOfEachForm) {
    const Toast badPhone = "手机号格式不正确";
    const Toast noCode = "请输入验证码";
    const Toast registerPassword = "请输入密码（6-18位数字、字母和特殊字符）";
    const Toast newPassword = "请输入新密码（6-18位数字、字母和特殊字符）";

    EXPECT_EQ(AccountForm::checkRegister("", "", ""), badPhone);
    EXPECT_EQ(AccountForm::checkRegister("13912345678", "", ""), noCode);
    // Trimming leaves five characters, one short of the minimum. The untrimmed text has nine and
    // would not test the lower bound.
    EXPECT_EQ(AccountForm::checkRegister("13912345678", "123456", AccountForm::trim("  12345  ")),
              registerPassword);
    EXPECT_EQ(AccountForm::checkRegister("13912345678", "1", "123456"),
              std::nullopt); // only emptiness of the code

    EXPECT_EQ(AccountForm::checkFindPWD("", "", ""), "手机号不能为空");
    EXPECT_EQ(AccountForm::checkFindPWD("123", "", ""), badPhone);
    EXPECT_EQ(AccountForm::checkFindPWD("13800138000", "", ""), noCode);
    // Five characters are refused here and eighteen, the typing limit, are accepted on the next
    // line.
    EXPECT_EQ(AccountForm::checkFindPWD("13800138000", "123456", "12345"), newPassword);
    EXPECT_EQ(AccountForm::checkFindPWD("13800138000", "123456", "abcdefghijklmnopqr"), std::nullopt);

    EXPECT_EQ(AccountForm::checkModifyPhoneNo("", "13800138000", ""), badPhone); // not "请输入手机号" here
    // The code is filled in and the number is well formed, so the equality of the two numbers is
    // the only ground left for refusal.
    EXPECT_EQ(AccountForm::checkModifyPhoneNo("13800138000", "13800138000", "123456"), "手机号不能一致");
    EXPECT_EQ(AccountForm::checkModifyPhoneNo("13912345678", "13800138000", ""), noCode);
    EXPECT_EQ(AccountForm::checkModifyPhoneNo("13912345678", "13800138000", "123456"), std::nullopt);

    // This form checks the password alone, with the same minimum: five characters fail and six
    // pass.
    EXPECT_EQ(AccountForm::checkModifyPWD("12345"), newPassword);
    EXPECT_EQ(AccountForm::checkModifyPWD("123456"), std::nullopt);
}

} // namespace
} // namespace veltrox
