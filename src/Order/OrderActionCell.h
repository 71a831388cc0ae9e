// The two-button row under an order (order detail, refund information). The owner gives the
// buttons their titles, looks and visibility; taps go to the delegate, which tells the buttons
// apart by their titles.
#pragma once

#include "Order/OrderRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class OrderActionCell : public platform::TableViewCell {
public:
    static constexpr double rowHeight = 70;
    static std::shared_ptr<OrderActionCell> loadFromNib(std::string reuseIdentifier = "orderActionCell");

    std::shared_ptr<platform::Button> leftBtn, rightBtn;
    std::weak_ptr<OrderActionDelegate> delegate;

    void leftAction(platform::Control& sender);
    void rightAction(platform::Control& sender);
    // Both buttons shown, untitled, in their own look: the left outlined in grey, the right green.
    void restoreNibLook();
    // Gives the right button the outlined look: title and a 1-pt border in the app's green on white.
    void outlineRightButton();
    void layoutSubviews() override;
    std::string className() const override { return "OrderActionCell"; }

private:
    explicit OrderActionCell(std::string reuseIdentifier);
};

} // namespace veltrox
