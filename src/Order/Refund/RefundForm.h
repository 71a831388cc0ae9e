// The refund application form's rules, without a screen: its kind and rows, the reasons the server
// lists and the one chosen, what a submit sends or the toast that stops it, and whether the
// server accepted a refund.
//
// A return of the goods ("refund_type" RefundType::ReturnOfGoods) has four sections (reason and
// amount, remarks, photos, submit); any other kind is a refund only, with three. A submit checks
// the reason ("请选择退款原因"), then the amount (RefundAmount::forSubmit).
//
//     RefundForm form(orderSn, totalPrice, refundType);
//     form.setReasons(reply);                 // {"list": [{"remark": "不想要了"}, ...]}
//     form.choose(1);
//     auto submission = form.submit(amountText, remarks);
//     if (submission.refusal) toast(*submission.refusal); else send(submission.params);
#pragma once

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class RefundForm {
public:
    enum class Row { Reason, Amount, Remarks, Photos, Submit };
    static constexpr double kReasonRowHeight = 44; // a row of the reasons' panel

    RefundForm(std::string orderSn, std::string totalPrice, const std::string& refundType);

    bool isReturn() const { return m_return; }
    const std::string& totalPrice() const { return m_totalPrice; }
    int sections() const { return m_return ? 4 : 3; }
    int rows(int section) const { return section == 0 ? 2 : 1; }
    Row row(platform::IndexPath path) const;
    double height(platform::IndexPath path) const;

    // The reasons of the server's reply (its "list", each entry's "remark"); none chosen.
    void setReasons(const nlohmann::json& reply);
    const std::vector<std::string>& reasons() const { return m_reasons; }
    void choose(int index);
    std::optional<int> chosen() const { return m_chosen; }

    struct Submission {
        std::optional<std::string> refusal; // the toast that stops the submit
        std::string amount;                 // the amount text as it is sent ("12." becomes "12")
        nlohmann::json params;              // order_sn, reason, refund_total, remark
    };
    Submission submit(const std::string& amountText, const std::string& remark) const;

    // Whether a refund's reply accepted it: its "flag" true, non-zero, "1" or "true".
    static bool accepted(const nlohmann::json& reply);

private:
    std::string m_orderSn;
    std::string m_totalPrice;
    bool m_return;
    std::vector<std::string> m_reasons;
    std::optional<int> m_chosen;
};

} // namespace veltrox
