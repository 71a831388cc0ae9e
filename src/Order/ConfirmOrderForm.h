// What the order confirmation holds apart from its views, and the rules it follows: the kind of
// goods, the receivers fetched and the one shown, the contact phone of virtual goods, the delivery
// options that apply to the total and the chosen one, and the checks a submission passes.
//
// - Receivers: the default receiver is the first whose "is_default" reads 1. The row shows the
//   receiver picked in the list, else the default one, else the first fetched; once shown it stays
//   picked.
// - Contact phone (virtual goods): the one entered, else the default receiver's, else the
//   logged-on user's.
// - Delivery: the options shown for a total (DeliveryTypeFilter); the chosen index stays inside
//   them.
// - A submission is refused, in order: no contact phone ("联系手机号码不能为空") or no receiver
//   ("请选择收货地址"), a memo over 200 units ("备注最多200个汉字"), no delivery option
//   ("请选择配送方式").
//
//     ConfirmOrderForm form;
//     form.setVirtual(order.commodity_type_number != "1");
//     form.showDeliveryFor(order.deliveryTypeList, 100.0f);
//     if (auto toast = form.refusal(memo)) ...
#pragma once

#include "Model/Receiver.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class ConfirmOrderForm {
public:
    static constexpr const char* memoTooLong = "备注最多200个汉字";
    static constexpr int32_t memoLimit = 200;

    bool isVirtual() const { return m_virtual; }
    void setVirtual(bool isVirtual) { m_virtual = isVirtual; }

    // Receivers: the reply of a fetch (it finds the default), and a receiver picked in the list.
    void receiversLoaded(const std::vector<Receiver>& receivers);
    void pick(const Receiver& receiver) { m_picked = receiver; }
    bool hasPicked() const { return m_picked.has_value(); }
    // The receiver the row shows, picking it (nothing before a fetch brings one).
    const std::optional<Receiver>& shownReceiver();

    // The contact phone of virtual goods.
    void setEnteredPhone(std::string phone) { m_enteredPhone = std::move(phone); }
    void setUserPhone(std::string phone) { m_userPhone = std::move(phone); }
    std::string contactPhone() const;

    // Delivery: the options shown for `total`, and the one chosen among them.
    void showDeliveryFor(const nlohmann::json& options, float total);
    void chooseDelivery(int64_t index);
    const nlohmann::json& deliveryList() const { return m_delivery; }
    int64_t deliveryIndex() const { return m_deliveryIndex; }
    // The chosen option ({} when none is shown), its name and what it adds to the price.
    nlohmann::json chosenDelivery() const;
    std::string deliveryName() const;

    // The first check a submission with `memo` fails, or nothing.
    std::optional<std::string> refusal(const std::string& memo) const;
    // The receiver id and phone the order is sent with (after refusal() passed).
    std::string sentReceiverId() const;
    std::string sentPhone() const;

private:
    bool m_virtual = true;
    std::optional<std::vector<Receiver>> m_receivers; // nothing until the first fetch returns
    std::optional<Receiver> m_default, m_picked;
    std::optional<std::string> m_enteredPhone;
    std::string m_userPhone;
    nlohmann::json m_delivery = nlohmann::json::array();
    int64_t m_deliveryIndex = 0;
};

} // namespace veltrox
