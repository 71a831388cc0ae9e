// The shop's goods row (122.5 points high): picture with a hairline frame, name, price with its
// unit, list price, the flash-sale badge, the purchase-limit mark with its text, a closing text,
// and the lottery counters. The flash-sale screen, the lottery goods list and the lottery entries
// fill the parts they use; everything but the picture, name and prices starts hidden (the badge and
// the limit mark belong to the flash-sale screen, which shows them per row; the lottery lists, which
// leave them alone, never show them).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class GoodsInfoCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr double rowHeight = 122.5;
    static std::shared_ptr<GoodsInfoCell> loadFromNib();

    std::shared_ptr<platform::ImageView> imgView;
    std::shared_ptr<platform::Label> name;
    std::shared_ptr<platform::Label> price;
    std::shared_ptr<platform::Label> priceUnitLbl;
    std::shared_ptr<platform::Label> marketPrice;
    std::shared_ptr<platform::ImageView> limitImg;
    std::shared_ptr<platform::ImageView> skillTimeImg;
    std::shared_ptr<platform::Label> limitCount;
    std::shared_ptr<platform::Label> endMsg;
    std::shared_ptr<platform::Label> lotteryCount;
    std::shared_ptr<platform::Label> joinCount;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight;
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading;

    void layoutSubviews() override;
    std::string className() const override { return "GoodsInfoCell"; }

private:
    GoodsInfoCell();
    void build();
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
