// The texts the shop screens make from shop values: prices with two decimals, countdown digits,
// the dates of sale periods and notices, and goods titles with the prefix of their kind.
//
//     ShopText::price("39.9");                       // "39.90"
//     ShopText::countdown(3725000);                   // {"01", "02", "05"}
//     ShopText::goodsTitle("3", "保温杯");            // "【抽奖】保温杯"
#pragma once

#include "platform/foundation/Clock.h"

#include <array>
#include <cstdint>
#include <string>

namespace veltrox {

class ShopText {
public:
    ShopText() = delete;

    // The leading decimal number of a price text as a single-precision number; 0 without one.
    static float priceValue(const std::string& text);
    // A price text with two decimals ("%.2f").
    static std::string price(const std::string& text);
    // A number in decimal, with a leading "0" when it is one character long.
    static std::string twoDigits(int64_t value);
    // Hours (not wrapped at 24), minutes and seconds of `milliseconds`, each by twoDigits.
    static std::array<std::string, 3> countdown(int64_t milliseconds);
    // The date of a sale period's start: "今天HH:mm" when its month and day are today's (`now`),
    // else "M-d HH:mm", in the device's time zone.
    static std::string periodDate(int64_t startMilliseconds, platform::TimeInterval now);
    // "yyyy-MM-dd" of an epoch-milliseconds time, in the device's time zone.
    static std::string day(int64_t milliseconds);
    // The goods title with the prefix of its kind ("1" 【秒杀】, "2" 【抢购】, "3" 【抽奖】); empty for
    // any other kind.
    static std::string goodsTitle(const std::string& promotionNumber, const std::string& name);
};

} // namespace veltrox
