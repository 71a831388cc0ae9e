// The payment order of one payment attempt: the merchant's fields from the payment parameters and
// the fixed values of the payment service, in the order they stand in the order string. An unset
// field is left out of the string; an empty text still gives its pair.
//
//     Order order;
//     order.partner = "2088000000000000";
//     order.amount = "39.00";
//     order.description();   // partner="2088000000000000"&total_fee="39.00"
//
// NOTE: values are copied into the string as they are, without any escaping (not of `"` or `&`
// either): the payment service reads the string in this form.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace veltrox {

struct Order {
    std::optional<std::string> partner;             // "partner"
    std::optional<std::string> seller;              // "seller_id"
    std::optional<std::string> tradeNO;             // "out_trade_no"
    std::optional<std::string> productName;         // "subject"
    std::optional<std::string> productDescription;  // "body"
    std::optional<std::string> amount;              // "total_fee"
    std::optional<std::string> notifyURL;           // "notify_url"
    std::optional<std::string> service;             // "service"
    std::optional<std::string> paymentType;         // "payment_type"
    std::optional<std::string> inputCharset;        // "_input_charset"
    std::optional<std::string> itBPay;              // "it_b_pay"
    std::optional<std::string> showUrl;             // "show_url"
    std::optional<std::string> rsaDate;             // "sign_date"
    std::optional<std::string> appID;               // "app_id"
    std::map<std::string, std::string> extraParams; // one pair each, after the fields

    // The order string: `key="value"` pairs joined by "&", in field order, then extraParams.
    std::string description() const;
};

} // namespace veltrox
