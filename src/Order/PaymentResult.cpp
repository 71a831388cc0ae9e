/*
 * Reads the status code from a payment result and maps it to a toast text; Paid has no case of its
 * own, so it gets the default's empty text.
 */
#include "Order/PaymentResult.h"

#include "Model/ModelFill.h"

namespace veltrox {

int64_t PaymentResult::of(const nlohmann::json& result) {
    return ModelFill::integerOf(ModelFill::valueOf(result, "resultStatus"));
}

std::string PaymentResult::message(int64_t status) {
    switch (status) {
    case Processing:
        return "正在处理中";
    case Failed:
        return "支付失败";
    case CancelledByUser:
        return "用户取消操作";
    case NetworkError:
        return "请检查网络连接";
    default:
        return {};
    }
}

} // namespace veltrox
