// A title-and-value row of the order pages (delivery method, contact phone, "设置收货地址"), with
// an arrow ("rowArrow") when it can be tapped. `moreImgW` is the arrow's width (0 hides it);
// `BottomLineLeading` the bottom rule's inset from the left (15 by default).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class OrderNormalCell : public platform::TableViewCell {
public:
    static constexpr double arrowWidth = 8;
    static std::shared_ptr<OrderNormalCell> loadFromNib(std::string reuseIdentifier = "orderNormalCell");

    std::shared_ptr<platform::Label> title, subTitle;
    std::shared_ptr<platform::ImageView> moreImg;
    std::shared_ptr<platform::LayoutConstraint> moreImgW, BottomLineLeading, bottomLineHeight;

    void layoutSubviews() override;
    std::string className() const override { return "OrderNormalCell"; }

private:
    explicit OrderNormalCell(std::string reuseIdentifier);
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
