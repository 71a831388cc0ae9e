// What the refund information page shows of a refund record, without a screen: its one offer, its
// sections and the figure rows' titles and values, and what a new application takes over.
//
// The offer: "填写物流单号" once the seller has accepted a return and confirmed it ("卖家确认退款申请"
// on top of the history), "重新申请" after a refusal, nothing otherwise. The figures are six rows
// (number, amount, reason, remarks, time and state of the newest entry), two more after a refusal
// (its reason and time); the state row opens the timeline.
//
//     RefundInfo info(record);
//     for (int row = 0; row < info.figureCount(); ++row) show(info.figure(row));
#pragma once

#include "Model/RefundDetail.h"

#include <cstdint>
#include <string>

namespace veltrox {

class RefundInfo {
public:
    enum class Offer { Nothing, ApplyAgain, Waybill };
    struct Figure {
        std::string title;
        std::string value;
        bool opensTimeline = false; // the state row: orange, with an arrow
    };
    static constexpr int kStateRow = 5;

    explicit RefundInfo(RefundDetail record);

    static Offer offerOf(const RefundDetail& record);
    // "yyyy-MM-dd HH:mm:ss" of epoch milliseconds (the fraction of a second dropped), in the
    // device's time zone.
    static std::string dateOf(int64_t milliseconds);

    const RefundDetail& record() const { return m_record; }
    Offer offer() const { return m_offer; }
    // The goods, the figures and, with an offer, the action row.
    int sections() const { return m_offer == Offer::Nothing ? 2 : 3; }
    int figureCount() const { return m_offer == Offer::ApplyAgain ? 8 : 6; }
    Figure figure(int row) const;
    // The action row's button title; "" without an offer.
    std::string actionTitle() const;
    // A new application's kind (a RefundType) and largest amount.
    std::string newApplicationType() const;
    const std::string& newApplicationLimit() const { return m_record.total_account; }

private:
    RefundDetail m_record;
    Offer m_offer;
};

} // namespace veltrox
