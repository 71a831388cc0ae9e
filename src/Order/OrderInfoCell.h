// The order confirmation's price-and-count row: unit price, the count between a − and a +
// button, and the total. Both buttons start disabled; the page enables them. The page reads the
// count back from the `count` label.
#pragma once

#include "Order/OrderRowDelegates.h"

#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
} // namespace platform

namespace veltrox {

class OrderInfoCell : public platform::TableViewCell {
public:
    static std::shared_ptr<OrderInfoCell> loadFromNib(std::string reuseIdentifier = "orderInfoCell");

    std::shared_ptr<platform::Label> price, count, totalPrice;
    std::shared_ptr<platform::Button> addBtn, reduceBtn;
    std::shared_ptr<platform::LayoutConstraint> spLine01Height, spLine02Height, spLine03Height,
        bottomLineHeight;
    std::weak_ptr<OrderInfoCellDelegate> delegete;

    void addCount();
    void reduceCount();
    void layoutSubviews() override;
    std::string className() const override { return "OrderInfoCell"; }

private:
    explicit OrderInfoCell(std::string reuseIdentifier);
    std::shared_ptr<platform::Label> m_priceTitle, m_countTitle, m_totalTitle;
    std::shared_ptr<platform::View> m_line01, m_line02, m_line03, m_bottomLine;
};

} // namespace veltrox
