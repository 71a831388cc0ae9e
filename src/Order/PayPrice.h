// The payment page's prices, without a screen: the unit price and the total its info row shows
// ("%.2f", single precision) for the inputs the page was given. An order paid from the
// confirmation page brings its unit price, count and the carriage (part of what it costs); one
// paid from the order detail brings its total, which without a count stands for the unit price.
//
//     auto texts = PayPrice::texts({"9.9", std::nullopt, 3, std::nullopt});   // "9.90", "29.70"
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
    };
    static Texts texts(const Inputs& inputs);
};

} // namespace veltrox
