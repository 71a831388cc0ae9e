/*
 * Turns server values into display texts without keeping any state. Prices go through one parser,
 * times are cut from milliseconds to whole seconds first, and title prefixes follow promotionKind.
 */
#include "Shop/ShopText.h"

#include "Model/GoodsCodes.h"

#include "platform/foundation/Dates.h"

#include <cstdio>
#include <cstdlib>

namespace veltrox {

float ShopText::priceValue(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

std::string ShopText::price(const std::string& text) {
    // The largest float has 39 digits before the point, so with a sign, the point, two decimals
    // and the end mark it needs 44 of the 64 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(priceValue(text)));
    return buffer;
}

std::string ShopText::twoDigits(int64_t value) {
    std::string text = std::to_string(value);
    // Counts characters, not digits: 5 becomes "05", while -5 and 100 stay as they are.
    return text.size() == 1 ? "0" + text : text;
}

std::array<std::string, 3> ShopText::countdown(int64_t milliseconds) {
    int64_t seconds = milliseconds / 1000;
    // For 3725000 the seconds are 3725: 1 hour, 3725 % 3600 = 125 left, so 125 / 60 = 2 minutes
    // and 5 seconds. From 100 hours on the first text has three digits.
    return {twoDigits(milliseconds / 3600000), twoDigits(seconds % 3600 / 60),
            twoDigits(seconds % 3600 % 60)};
}

std::string ShopText::periodDate(int64_t startMilliseconds, platform::TimeInterval now) {
    auto start = platform::TimeInterval(startMilliseconds / 1000);
    std::string clock = platform::Dates::format(start, "HH:mm");
    std::string month = platform::Dates::format(start, "M");
    std::string dayOfMonth = platform::Dates::format(start, "d");
    if (month == platform::Dates::format(now, "M") && dayOfMonth == platform::Dates::format(now, "d"))
        return "今天" + clock;
    // Month and day carry no leading zero, the clock does: "5-3 09:05".
    return month + "-" + dayOfMonth + " " + clock;
}

std::string ShopText::day(int64_t milliseconds) {
    return platform::Dates::format(platform::TimeInterval(milliseconds / 1000), "yyyy-MM-dd");
}

std::string ShopText::goodsTitle(const std::string& promotionNumber, const std::string& name) {
    switch (promotionKind(promotionNumber)) {
    case PromotionKind::FlashSale:
        return "【秒杀】" + name;
    case PromotionKind::RushBuy:
        return "【抢购】" + name;
    case PromotionKind::Lottery:
        return "【抽奖】" + name;
    case PromotionKind::Other:
        return {};
    }
    // Reached only by a value outside the cases above; without it the function could end with no
    // return value.
    return {};
}

} // namespace veltrox
