/*
 * Maps table positions to the form's rows, keeps the server's reasons with the one chosen, and
 * turns the input into either a refusal or the request's parameters. setReasons has to run before
 * choose, which accepts only an index into the current list, and submit needs a choice.
 */
#include "Order/Refund/RefundForm.h"

#include "Order/Refund/RefundAmount.h"
#include "Order/RefundCodes.h"

#include <utility>

namespace veltrox {

RefundForm::RefundForm(std::string orderSn, std::string totalPrice, const std::string& refundType)
    : m_orderSn(std::move(orderSn)), m_totalPrice(std::move(totalPrice)),
      m_return(refundType == RefundType::ReturnOfGoods) {}

RefundForm::Row RefundForm::row(platform::IndexPath path) const {
    switch (path.section) {
    case 0:
        return path.row == 0 ? Row::Reason : Row::Amount;
    case 1:
        return Row::Remarks;
    case 2:
        // Only a return has photos, so section 2 is the submit row for a plain refund, and the
        // submit row moves to section 3 for a return.
        return m_return ? Row::Photos : Row::Submit;
    default:
        return Row::Submit;
    }
}

double RefundForm::height(platform::IndexPath path) const {
    switch (row(path)) {
    case Row::Reason:
        return 76;
    case Row::Amount:
        return 72;
    case Row::Remarks:
        return 133;
    case Row::Photos:
        return 100;
    case Row::Submit:
        break;
    }
    return 66;
}

void RefundForm::setReasons(const nlohmann::json& reply) {
    m_reasons.clear();
    // The old choice is an index, which could point at a different reason in the new list.
    m_chosen.reset();
    auto list = reply.find("list");
    if (list == reply.end() || !list->is_array()) return;
    for (const auto& entry : *list) {
        // An entry without a text remark still takes a slot, as an empty string, so indexes stay
        // in step with the server's list: remarks "a", 5, "b" become "a", "", "b".
        auto remark = entry.is_object() ? entry.find("remark") : entry.end();
        m_reasons.push_back(remark != entry.end() && remark->is_string() ? remark->get<std::string>()
                                                                         : std::string());
    }
}

void RefundForm::choose(int index) {
    // An index out of range leaves the earlier choice standing; with three reasons, -1 and 3
    // change nothing.
    if (index >= 0 && static_cast<size_t>(index) < m_reasons.size()) m_chosen = index;
}

RefundForm::Submission RefundForm::submit(const std::string& amountText, const std::string& remark) const {
    if (!m_chosen) return {"请选择退款原因", amountText, {}};
    auto checked = RefundAmount::forSubmit(amountText, m_totalPrice);
    if (checked.refusal) return {checked.refusal, checked.amount, {}};
    return {std::nullopt,
            checked.amount,
            {{"order_sn", m_orderSn},
             {"reason", m_reasons[static_cast<size_t>(*m_chosen)]},
             {"refund_total", checked.amount},
             {"remark", remark}}};
}

// The server's flag is read in several JSON types. The number 2 counts as accepted, the text
// "TRUE" does not, and a missing flag means not accepted.
bool RefundForm::accepted(const nlohmann::json& reply) {
    auto flag = reply.find("flag");
    return flag != reply.end() &&
           ((flag->is_boolean() && flag->get<bool>()) || (flag->is_number() && flag->get<double>() != 0) ||
            (flag->is_string() && (*flag == "1" || *flag == "true")));
}

} // namespace veltrox
