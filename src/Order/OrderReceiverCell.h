// The receiver row of the order pages: name, phone and address, an optional notice strip above
// them (`tipsViewH`, 0 hides it; lottery orders show where the prize goes) and an arrow.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

namespace veltrox {

class OrderReceiverCell : public platform::TableViewCell {
public:
    static constexpr const char* noticeText = "中奖后奖品将寄送至以下地址";
    static std::shared_ptr<OrderReceiverCell> loadXib(std::string reuseIdentifier = {});

    std::shared_ptr<platform::Label> addr, userName, phoneNo;
    std::shared_ptr<platform::ImageView> moreImgView;
    std::shared_ptr<platform::LayoutConstraint> BottomLineHeight, tipsViewH;

    void layoutSubviews() override;
    std::string className() const override { return "OrderReceiverCell"; }

private:
    explicit OrderReceiverCell(std::string reuseIdentifier);
    std::shared_ptr<platform::View> m_tipsView, m_bottomLine;
    std::shared_ptr<platform::Label> m_tipsLbl;
};

} // namespace veltrox
