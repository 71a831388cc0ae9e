/*
 * Derives what the information page shows from one refund record. The offer is worked out once, at
 * construction, and then fixes the number of sections and figures and the action's title. Figures
 * are built on request, with the application time and the state taken from the newest history
 * entry.
 */
#include "Order/Refund/RefundInfo.h"

#include "Order/Refund/RefundState.h"
#include "Order/RefundCodes.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/Text.h"

#include <utility>

namespace veltrox {

namespace {
constexpr const char* kWaybillTitle = "填写物流单号";
constexpr const char* kApplyAgainTitle = "重新申请";
} // namespace

// The offer is read from m_record, since the parameter has already been moved from. This relies on
// m_record being declared before m_offer.
RefundInfo::RefundInfo(RefundDetail record) : m_record(std::move(record)), m_offer(offerOf(m_record)) {}

// The waybill offer hangs on the exact wording of the newest state, so it lapses as soon as
// another state is on top of the history. The two offers cannot meet, as they need different
// values of isApplyOk.
RefundInfo::Offer RefundInfo::offerOf(const RefundDetail& record) {
    if (record.isApplyOk == RefundRecord::Accepted && record.isRefund == RefundRecord::ReturnOfGoods &&
        RefundState::text(RefundState::entry(record.refund_state, 0), "state_name") == "卖家确认退款申请")
        return Offer::Waybill;
    if (record.isApplyOk == RefundRecord::Refused) return Offer::ApplyAgain;
    return Offer::Nothing;
}

std::string RefundInfo::dateOf(int64_t milliseconds) {
    return platform::Dates::format(platform::TimeInterval(milliseconds / 1000), "yyy-MM-dd HH:mm:ss");
}

// The row has to be from 0 to 7, as it indexes the titles unchecked; callers stay below
// figureCount.
RefundInfo::Figure RefundInfo::figure(int row) const {
    static const char* const titles[] = {"退款编号", "退款金额", "退款原因", "退款说明",
                                         "申请时间", "退款状态", "驳回理由", "驳回时间"};
    const nlohmann::json& newest = RefundState::entry(m_record.refund_state, 0);
    Figure figure{titles[row], "", row == kStateRow};
    switch (row) {
    case 0:
        figure.value = m_record.refund_sn;
        break;
    case 1:
        // Shown with two decimals, so "12.5" reads "12.50元".
        figure.value = platform::Text::format(
            "%.2f元", static_cast<double>(platform::Text::floatValue(m_record.refund_total)));
        break;
    case 2:
        figure.value = m_record.reason;
        break;
    case 3:
        figure.value = m_record.remark;
        break;
    case 4:
        figure.value = RefundState::text(newest, "state_time");
        break;
    case kStateRow:
        figure.value = RefundState::text(newest, "state_name");
        break;
    case 6:
        figure.value = m_record.refuseReason;
        break;
    default:
        // Row 7, the refusal's time, which the record holds as text in epoch milliseconds.
        figure.value = dateOf(platform::Text::longLongValue(m_record.refuseTime));
        break;
    }
    return figure;
}

std::string RefundInfo::actionTitle() const {
    switch (m_offer) {
    case Offer::Waybill:
        return kWaybillTitle;
    case Offer::ApplyAgain:
        return kApplyAgainTitle;
    case Offer::Nothing:
        break;
    }
    return "";
}

std::string RefundInfo::newApplicationType() const {
    return RefundType::forRecord(m_record.isRefund);
}

} // namespace veltrox
