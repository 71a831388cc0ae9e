#include "Shop/GoodsInfoCell.h"

#include "Shop/ShopChrome.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <initializer_list>

namespace veltrox {

namespace {

std::shared_ptr<platform::Label> label(double size, platform::Color color) {
    auto made = platform::Label::create();
    made->setFont(platform::Font::systemFont(size));
    made->setTextColor(color);
    return made;
}

} // namespace

std::shared_ptr<GoodsInfoCell> GoodsInfoCell::loadFromNib() {
    auto cell = std::shared_ptr<GoodsInfoCell>(new GoodsInfoCell());
    cell->build();
    return cell;
}

GoodsInfoCell::GoodsInfoCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void GoodsInfoCell::build() {
    imgView = platform::ImageView::create({15, 15, 92.5, 92.5});
    imgView->setBorderWidth(ShopChrome::hairline());
    imgView->setBorderColor(ShopChrome::lineGrey());
    imgView->setClipsToBounds(true);
    name = label(15, platform::Color::rgb(51, 51, 51));
    name->setNumberOfLines(2);
    skillTimeImg = platform::ImageView::create();
    skillTimeImg->setImageNamed("goods_seckill");
    skillTimeImg->setHidden(true);
    price = label(18, ShopChrome::pink());
    priceUnitLbl = label(12, ShopChrome::pink());
    priceUnitLbl->setText("元");
    marketPrice = label(12, platform::Color::rgb(153, 153, 153));
    limitImg = platform::ImageView::create();
    limitImg->setImageNamed("goods_limit");
    limitImg->setHidden(true);
    limitCount = label(12, platform::Color::rgb(153, 153, 153));
    limitCount->setHidden(true);
    endMsg = label(12, platform::Color::rgb(240, 131, 0));
    endMsg->setHidden(true);
    lotteryCount = label(12, platform::Color::rgb(153, 153, 153));
    lotteryCount->setHidden(true);
    joinCount = label(12, platform::Color::rgb(153, 153, 153));
    joinCount->setHidden(true);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ShopChrome::lineGrey());
    // The separator is one device pixel high and starts 15 points in from the moment it is loaded.
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ShopChrome::hairline());
    bottomLineLeading = platform::LayoutConstraint::create("bottomLineLeading", 15);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             imgView, name, skillTimeImg, price, priceUnitLbl, marketPrice, limitImg, limitCount, endMsg,
             lotteryCount, joinCount, m_bottomLine})
        contentView()->addSubview(view);
    addConstraint(bottomLineHeight);
    addConstraint(bottomLineLeading);
}

void GoodsInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    double left = 120, right = width - 15;
    name->setFrame({left, 12, right - left, 40});
    skillTimeImg->setFrame({left, 56, 30, 15});
    price->setFrame({left, 74, 90, 22});
    priceUnitLbl->setFrame({left + 90, 78, 20, 16});
    marketPrice->setFrame({left, 96, 120, 16});
    limitImg->setFrame({right - 90, 56, 15, 15});
    limitCount->setFrame({right - 72, 56, 72, 15});
    endMsg->setFrame({right - 110, 96, 110, 16});
    lotteryCount->setFrame({right - 110, 78, 110, 16});
    joinCount->setFrame({right - 110, 96, 110, 16});
    double leading = bottomLineLeading->constant();
    double line = bottomLineHeight->constant();
    m_bottomLine->setFrame({leading, bounds().size.height - line, width - leading, line});
}

} // namespace veltrox
