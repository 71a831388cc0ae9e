// The delivery row of an order on its way or signed for: the carrier's logo and name, the waybill
// number and, until the order is signed for, the receipt-deadline notice whose link asks the
// delegate to extend the receipt time. Built anew for each use from the order record.
#pragma once

#include "Model/OrderDetail.h"
#include "Order/OrderRowDelegates.h"
#include "Order/OrderStatus.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <string>

namespace veltrox {

class DeliveryMsgCell : public platform::TableViewCell {
public:
    static constexpr double rowHeightWithNotice = 198, rowHeightWithoutNotice = 108;
    // The row's height for an order of `status`: the notice shows until the order is signed for.
    static double rowHeight(const OrderStatus& status) {
        return status.isSignedFor() ? rowHeightWithoutNotice : rowHeightWithNotice;
    }
    static constexpr platform::Color linkColor() { return {31 / 255.0, 177 / 255.0, 233 / 255.0, 1}; }

    static std::shared_ptr<DeliveryMsgCell> loadXibWithOrderDetail(const OrderDetail& record);
    // The day the notice names: three days before the receipt deadline `deadline` (epoch
    // milliseconds as text), "yyyy-MM-dd" in the device's time zone.
    static std::string getLastestDate(const std::string& deadline);

    std::weak_ptr<DeliveryMsgCellDelegate> delegate;
    std::shared_ptr<platform::Label> nameLbl, codeLbl, msgLbl;
    std::shared_ptr<platform::ImageView> logoImgView;
    std::shared_ptr<platform::View> msgView;
    std::shared_ptr<platform::LayoutConstraint> spLine01Height, spLine02Height;

    void extendTime();
    void layoutSubviews() override;
    std::string className() const override { return "DeliveryMsgCell"; }

private:
    DeliveryMsgCell();
    static std::shared_ptr<DeliveryMsgCell> loadFromNib();
    std::shared_ptr<platform::Button> m_link;
    std::shared_ptr<platform::Label> m_nameTitle, m_codeTitle;
    std::shared_ptr<platform::View> m_line01, m_line02;
};

} // namespace veltrox
