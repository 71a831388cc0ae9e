/*
 * Judges a refund amount at two moments: refusalOfChange looks at a proposed edit, forSubmit at
 * the finished text. Both hand the toast text back to the caller and keep no state.
 */
#include "Order/Refund/RefundAmount.h"

#include "platform/foundation/Text.h"

#include <algorithm>

namespace veltrox {

namespace {

bool onlyDigitsAndPoints(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

} // namespace

std::optional<std::string> RefundAmount::refusalOfChange(const std::string& current,
                                                         platform::TextRange range,
                                                         const std::string& replacement, float maxMoney) {
    if (replacement.empty()) return std::nullopt;
    std::string result = platform::replacingRange(current, range, replacement);
    // Comes first, so the number conversion below sees nothing but digits and points.
    if (!onlyDigitsAndPoints(result)) return "输入的格式不正确";
    if (platform::Text::floatValue(result) > maxMoney)
        return platform::Text::format("退款金额不能大于%.2f元", static_cast<double>(maxMoney));
    // The replacement is not empty here, so the result has a first character.
    if (result.front() == '.') return "第一个数字不能为小数点";
    size_t point = result.find('.');
    if (point == std::string::npos) return std::nullopt;
    if (result.find('.', point + 1) != std::string::npos) return "已经输入过小数点了";
    // For "12.345" this is 6 - 2 - 1 = 3 decimals, which is refused; "12.34" gives 2 and passes.
    if (result.size() - point - 1 > 2) return "最多输入两位小数";
    return std::nullopt;
}

RefundAmount::Submission RefundAmount::forSubmit(const std::string& text, const std::string& totalPrice) {
    if (text.empty()) return {text, "请输入退款金额"};
    // "12." becomes "12", while a lone "." becomes empty and is refused as missing.
    std::string amount = text.back() == '.' ? text.substr(0, text.size() - 1) : text;
    if (amount.empty()) return {amount, "请输入退款金额"};
    // NOTE: deleting may leave a text that no keystroke could type (".5" from "1.5"), so the whole
    // text is judged again before it goes out.
    if (!platform::Text::matchesWhole(amount, "[0-9]+(\\.[0-9]{1,2})?")) return {amount, "输入的格式不正确"};
    float value = platform::Text::floatValue(amount);
    // Catches entries such as "0.00", which fit the pattern above.
    if (value == 0) return {amount, "请输入退款金额"};
    // An amount equal to the total passes, so a full refund is allowed.
    if (value > platform::Text::floatValue(totalPrice))
        return {amount, platform::Text::format("退款金额不能大于%s元", totalPrice.c_str())};
    return {amount, std::nullopt};
}

} // namespace veltrox
