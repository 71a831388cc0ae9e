// The rules of the refund amount: what may be typed into the amount field and what may be sent.
// An amount is decimal digits with at most one "." and at most two digits after it, never above
// the order's price (both compared as 32-bit floats, as the server reads them).
//
//     if (auto toast = RefundAmount::refusalOfChange(field.text(), range, typed, maxMoney))
//         WiFiUtil::showMessage(*toast);   // the field keeps its text
#pragma once

#include "platform/ui/TextRange.h"

#include <optional>
#include <string>

namespace veltrox {

class RefundAmount {
public:
    RefundAmount() = delete;

    // The toast refusing the change of `current` that replaces `range` (UTF-16 units) with
    // `replacement`, or nothing when the change is accepted. A deletion is always accepted; any
    // other change is judged on the whole text it would leave, so a paste such as "1abc" is refused.
    static std::optional<std::string> refusalOfChange(const std::string& current, platform::TextRange range,
                                                      const std::string& replacement, float maxMoney);

    // What a submit makes of the amount text: the text to send (a trailing "." dropped) or the
    // toast that stops the submit.
    struct Submission {
        std::string amount;
        std::optional<std::string> refusal;
    };
    static Submission forSubmit(const std::string& text, const std::string& totalPrice);
};

} // namespace veltrox
