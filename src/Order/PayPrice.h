// The payment page's prices, without a screen: the unit price and the total its info row shows
// ("%.2f", single precision) for the inputs the page was given. An order paid from the
// confirmation page brings its unit price, count and the carriage (part of what it costs); one
// paid from the order detail brings its total, which without a count stands for the unit price.
//
//     auto texts = PayPrice::texts({"9.9", std::nullopt, 3, std::nullopt});   // "9.90", "29.70"
//     auto withDelivery = PayPrice::texts({"39", std::nullopt, 1, "10"});       // "39.00", "49.00", "10.00"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrox {

class PayPrice {
public:
    PayPrice() = delete;

    struct Inputs {
        std::optional<std::string> price, totalPrice;
        int64_t count = 0;
        std::optional<std::string> carriage;
    };
    struct Texts {
        std::string price, total;
        // The delivery the total holds ("10.00"), so that the figures shown add up; empty when the
        // total holds none, or none that the page was told of.
        std::string carriage;
    };
    static Texts texts(const Inputs& inputs);
};

} // namespace veltrox
