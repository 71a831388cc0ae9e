/*
 * Builds the payment order string by walking a fixed table of keys and optional fields, then the
 * extra parameters.
 */
#include "Model/Order.h"

#include <utility>

namespace veltrox {

std::string Order::description() const {
    std::string text;
    // Every pair but the partner's is preceded by "&", whether or not a pair stands before it.
    auto append = [&text](std::string_view key, const std::string& value) {
        if (key != "partner") text += '&';
        text.append(key).append("=\"").append(value).append("\"");
    };
    // Table order is output order. "partner" has to stay first, as append() puts no "&" before it.
    // The pointers avoid copying the fields.
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {
        {"partner", &partner},          {"seller_id", &seller},
        {"out_trade_no", &tradeNO},     {"subject", &productName},
        {"body", &productDescription},  {"total_fee", &amount},
        {"notify_url", &notifyURL},     {"service", &service},
        {"payment_type", &paymentType}, {"_input_charset", &inputCharset},
        {"it_b_pay", &itBPay},          {"show_url", &showUrl},
        {"sign_date", &rsaDate},        {"app_id", &appID}};
    for (const auto& [key, value] : fields)
        if (*value) append(key, **value);
    // The map iterates in key order, so extras "b" and "a" come out as "a", "b".
    for (const auto& [key, value] : extraParams)
        append(key, value);
    return text;
}

} // namespace veltrox
