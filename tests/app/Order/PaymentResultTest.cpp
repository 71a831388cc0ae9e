/*
 * Runs a table of payment results through PaymentResult::of and then message, and checks for each
 * whether it counts as paid and which toast it gives.
 */
#include "Order/PaymentResult.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using nlohmann::json;

// The kit's answer -> whether the order is paid, and the toast of a page that stays.
TEST(PaymentResult, KitAnswersToWhatThePageDoes) {
    struct Case {
        json result;
        bool paid;
        std::string toast;
    };
    // 9000 means paid both as a string and as a number. An unlisted code (9001), a word, a missing
    // resultStatus and a null json all come out unpaid with an empty toast.
    const std::vector<Case> cases = {
        {{{"resultStatus", "9000"}}, true, ""},
        {{{"resultStatus", 9000}}, true, ""},
        {{{"resultStatus", "8000"}}, false, "正在处理中"},
        {{{"resultStatus", "4000"}}, false, "支付失败"},
        {{{"resultStatus", "6001"}}, false, "用户取消操作"},
        {{{"resultStatus", "6002"}}, false, "请检查网络连接"},
        {{{"resultStatus", "9001"}}, false, ""},
        {{{"resultStatus", "paid"}}, false, ""},
        {{{"memo", "9000"}}, false, ""},
        {json(), false, ""},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output.
        SCOPED_TRACE(c.result.dump());
        int64_t status = PaymentResult::of(c.result);
        EXPECT_EQ(status == PaymentResult::Paid, c.paid);
        EXPECT_EQ(PaymentResult::message(status), c.toast);
    }
}

} // namespace
} // namespace veltrox::test
