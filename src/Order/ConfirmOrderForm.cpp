/*
 * Turns fetched receivers, typed input and delivery options into what the confirmation shows and
 * sends. For physical goods, refusal() and the sent values look at m_picked alone, which pick() or
 * the first shownReceiver() after a fetch fills, so one of them has to run before a submission.
 * showDeliveryFor() likewise has to precede chooseDelivery(), which clamps to the list already
 * held.
 */
#include "Order/ConfirmOrderForm.h"

#include "Model/ModelFill.h"
#include "Order/DeliveryTypeFilter.h"
#include "Order/EBusinessCommon.h"

namespace veltrox {

void ConfirmOrderForm::receiversLoaded(const std::vector<Receiver>& receivers) {
    m_receivers = receivers;
    // Cleared first, so a reply without a default drops the old one; m_picked is left alone, which
    // keeps the shown receiver stable.
    m_default.reset();
    for (const auto& receiver : receivers) {
        if (ModelFill::integerOf(receiver.is_default) == 1) {
            m_default = receiver;
            break;
        }
    }
}

const std::optional<Receiver>& ConfirmOrderForm::shownReceiver() {
    if (!m_picked && m_receivers && !m_receivers->empty())
        m_picked = m_default ? *m_default : m_receivers->front();
    return m_picked;
}

std::string ConfirmOrderForm::contactPhone() const {
    // An entered but empty phone falls through as if none had been typed.
    if (m_enteredPhone && !m_enteredPhone->empty()) return *m_enteredPhone;
    if (m_default) return m_default->mobile;
    return m_userPhone;
}

void ConfirmOrderForm::showDeliveryFor(const nlohmann::json& options, float total) {
    m_delivery = DeliveryTypeFilter::shownList(options, total, m_virtual);
    // A shorter list (free and paid lists of different lengths) must not leave the index past its end.
    m_deliveryIndex = DeliveryTypeFilter::clampedIndex(m_deliveryIndex, m_delivery.size());
}

void ConfirmOrderForm::chooseDelivery(int64_t index) {
    m_deliveryIndex = DeliveryTypeFilter::clampedIndex(index, m_delivery.size());
}

nlohmann::json ConfirmOrderForm::chosenDelivery() const {
    if (static_cast<size_t>(m_deliveryIndex) >= m_delivery.size()) return nlohmann::json::object();
    return m_delivery[static_cast<size_t>(m_deliveryIndex)];
}

std::string ConfirmOrderForm::deliveryName() const {
    if (m_delivery.empty()) return std::string();
    return ModelFill::textOf(ModelFill::valueOf(chosenDelivery(), "delivery_name"));
}

std::optional<std::string> ConfirmOrderForm::refusal(const std::string& memo) const {
    if (m_virtual) {
        if (contactPhone().empty()) return "联系手机号码不能为空";
    } else if (!m_picked || m_picked->receiver_id.empty()) {
        return "请选择收货地址";
    }
    // Halving rounds up: a count of 400 gives 401 / 2 = 200 and passes, 401 gives 402 / 2 = 201
    // and is refused.
    if ((EBusinessCommon::countTheStrLength(memo) + 1) / 2 > memoLimit) return memoTooLong;
    if (m_delivery.empty()) return "请选择配送方式";
    return std::nullopt;
}

std::string ConfirmOrderForm::sentReceiverId() const {
    return m_virtual || !m_picked ? std::string() : m_picked->receiver_id;
}

std::string ConfirmOrderForm::sentPhone() const {
    if (m_virtual) return contactPhone();
    return m_picked ? m_picked->mobile : std::string();
}

} // namespace veltrox
