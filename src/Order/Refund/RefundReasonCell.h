// The form's reason row: the chosen reason (or "选择退款原因") in a rounded box; a tap asks the
// delegate to open the reason chooser.
#pragma once

#include "Order/Refund/RefundRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class RefundReasonCell : public platform::TableViewCell {
public:
    static std::shared_ptr<RefundReasonCell> loadFromNib();

    std::shared_ptr<platform::View> reasonView;
    std::shared_ptr<platform::Label> reasonLbl;
    std::shared_ptr<platform::Button> chooseBtn;
    std::weak_ptr<RefundReasonCellDelegate> delegate;

    void chooseReason();
    void layoutSubviews() override;
    std::string className() const override { return "RefundReasonCell"; }

private:
    RefundReasonCell();
    std::shared_ptr<platform::Label> m_caption;
    std::shared_ptr<platform::ImageView> m_arrow;
};

} // namespace veltrox
