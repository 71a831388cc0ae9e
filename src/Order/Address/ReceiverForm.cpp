/*
 * Decides which texts an address may hold and turns an area code into region names. refusal walks
 * the trimmed fields and returns the message of the first failing check, while overLength tests a
 * single field, as given, against its maximum alone. Both use the same limits and the same way of
 * measuring each field. No state is kept between calls; getAreaWithCode alone looks outside, in
 * the city database.
 */
#include "Order/Address/ReceiverForm.h"

#include "Common/Util/SQLiteUtil.h"
#include "Order/EBusinessCommon.h"

#include "platform/foundation/Text.h"

#include <algorithm>
#include <array>

namespace veltrox {

namespace {

// refusal and overLength share these texts. The limits are spelled out in words, so they must
// change together with maxName, maxPhone, maxAddress and maxZip.
constexpr const char* kNameTooLong = "收货人姓名不能多于15个字";
constexpr const char* kPhoneTooLong = "电话号码不能多于20位";
constexpr const char* kAddressTooLong = "地址不能多于60个字";
constexpr const char* kZipTooLong = "邮编必须是6位";

// The first code point of each run of ten decimal digits (Unicode category Nd).
constexpr std::array<char32_t, 64> kDigitZeros{
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0};
constexpr std::array<char32_t, 2> kMoreDigitZeros{0x1E950, 0x1FBF0};

bool isDecimalDigit(char32_t c) {
    // A digit lies less than ten above its run's zero: U+FF15 matches 0xFF10, while U+FF1A does
    // not.
    auto in = [c](char32_t zero) { return c >= zero && c < zero + 10; };
    return std::any_of(kDigitZeros.begin(), kDigitZeros.end(), in) ||
           std::any_of(kMoreDigitZeros.begin(), kMoreDigitZeros.end(), in);
}

} // namespace

int32_t ReceiverForm::countTheStrLength(std::string_view text) {
    // Halves are rounded up: a raw count of 30 gives 15 and still fits a name, 31 gives 16 and
    // does not.
    return (EBusinessCommon::countTheStrLength(text) + 1) / 2;
}

std::string ReceiverForm::trim(std::string_view text) {
    return platform::Text::trimWhitespace(text);
}

bool ReceiverForm::isNumber(std::string_view text) {
    std::u16string units = platform::Text::utf16Units(text);
    // Without this, an empty text would pass the loop untested and count as a number.
    if (units.empty()) return false;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A code point above U+FFFF takes two units, which are joined before the test: D835 DFCE
        // gives 0x10000 + (0x35 << 10) + 0x3CE = 0x1D7CE, one of the listed zeros. The extra step
        // of i skips the second unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            ++i;
        }
        if (!isDecimalDigit(c)) return false;
    }
    return true;
}

std::optional<std::string> ReceiverForm::refusal(const Texts& form) {
    std::string name = trim(form.name);
    int32_t nameLength = countTheStrLength(name);
    if (name.empty()) return "请输入收货人姓名";
    // Because of the rounding, a raw count of 3 passes as 2, while a raw count of 2 is refused as
    // 1.
    if (nameLength < 2) return "收货人姓名不能少于两个字";
    if (nameLength > maxName) return kNameTooLong;

    std::string phone = trim(form.phone);
    if (phone.empty()) return "请输入电话号码";
    if (platform::Text::utf16Length(phone) < 7) return "电话号码不能少于7位";
    if (platform::Text::utf16Length(phone) > maxPhone) return kPhoneTooLong;

    std::string address = trim(form.address);
    int32_t addressLength = countTheStrLength(address);
    if (address.empty()) return "请输入地址";
    if (addressLength < 5) return "地址不能少于5个字";
    if (addressLength > maxAddress) return kAddressTooLong;
    if (isNumber(address)) return "地址不能全是数字";

    std::string zip = trim(form.zip);
    if (zip.empty()) return "请输入邮编";
    if (platform::Text::utf16Length(zip) != 6) return "邮编必须是6位";
    if (!isNumber(zip)) return "邮编必须是数字";

    if (form.areaCode.empty()) return "请选择区地区";
    return std::nullopt;
}

std::string ReceiverForm::getAreaWithCode(const std::string& code) {
    if (code.empty()) return {};
    auto db = SQLiteUtil::use();
    if (!db) return {};
    if (code.size() == 6) {
        auto rows = db->getCity(code);
        if (rows.empty()) return {};
        // The parent is found through the row's parentId, not by shortening the code. If it has no
        // row, the district's name is returned alone.
        auto parents = db->getCity(rows.front().parentId);
        return (parents.empty() ? std::string() : parents.front().showName) + rows.front().showName;
    }
    if (code.size() == 4 || code.size() == 2) {
        auto rows = db->getCity(code);
        return rows.empty() ? std::string() : rows.front().showName;
    }
    return {};
}

// Nothing is trimmed here, so outer spaces count towards the length. A text exactly at the limit
// passes, and one that is too short is left for refusal to report.
std::optional<std::string> ReceiverForm::overLength(Field field, std::string_view text) {
    switch (field) {
    case Field::Name:
        if (countTheStrLength(text) > maxName) return kNameTooLong;
        break;
    case Field::Phone:
        if (platform::Text::utf16Length(text) > size_t(maxPhone)) return kPhoneTooLong;
        break;
    case Field::Address:
        if (countTheStrLength(text) > maxAddress) return kAddressTooLong;
        break;
    case Field::Zip:
        if (platform::Text::utf16Length(text) > size_t(maxZip)) return kZipTooLong;
        break;
    }
    return std::nullopt;
}

} // namespace veltrox
