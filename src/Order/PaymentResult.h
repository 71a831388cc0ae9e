// What the payment kit's result means to the payment page. The kit answers with a dictionary whose
// "resultStatus" (text or number) is one of its own codes; only Paid means the money has gone.
// Every other documented code leaves the page ready to pay again, with a toast; an unknown code
// (an absent status included) leaves it ready without one.
//
//     if (PaymentResult::of(result) == PaymentResult::Paid) report();
//     else if (auto text = PaymentResult::message(PaymentResult::of(result)); !text.empty()) toast(text);
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace veltrox {

struct PaymentResult {
    PaymentResult() = delete;

    static constexpr int64_t Paid = 9000;
    static constexpr int64_t Processing = 8000;
    static constexpr int64_t Failed = 4000;
    static constexpr int64_t CancelledByUser = 6001;
    static constexpr int64_t NetworkError = 6002;

    // The "resultStatus" of the kit's result dictionary; 0 when it is absent or holds no number.
    static int64_t of(const nlohmann::json& result);
    // The toast for a result the page stays on; the empty text for Paid and for unknown codes.
    static std::string message(int64_t status);
};

} // namespace veltrox
