// The server's codes on the refund pages, all sent and received as text.
//
// An application is of one kind, named twice by the server, with the numbers the other way round:
// the application form sends RefundType ("refund_type"), the refund record answers RefundRecord's
// kind ("isRefund"). RefundType::forRecord turns the one into the other, so that a new
// application is of the refused one's kind.
//
//     if (record.isApplyOk == RefundRecord::Refused) ...   // "重新申请"
#pragma once

#include <string>

namespace veltrox {

// "refund_type": what the application form asks for (and which reasons the server lists).
struct RefundType {
    RefundType() = delete;

    static constexpr const char* ReturnOfGoods = "1"; // "申请售后": the goods go back; photos may be added
    static constexpr const char* RefundOnly = "2";    // "申请退款": the money back, nothing sent back

    // The kind of a new application after a record of this "isRefund": the same kind; a record
    // of neither kind applies for a refund only.
    static const char* forRecord(const std::string& isRefund);
};

// The refund record's codes ("refundDetail").
struct RefundRecord {
    RefundRecord() = delete;

    // "isRefund": the kind of the application.
    static constexpr const char* RefundOnly = "1";
    static constexpr const char* ReturnOfGoods = "2";

    // "isApplyOk": the seller's answer; any other value offers no action.
    static constexpr const char* Accepted = "1"; // a return then waits for the waybill number
    static constexpr const char* Refused = "2";  // the buyer may apply again
};

inline const char* RefundType::forRecord(const std::string& isRefund) {
    return isRefund == RefundRecord::ReturnOfGoods ? ReturnOfGoods : RefundOnly;
}

} // namespace veltrox
