#include "Shop/GoodsInfoCell.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace veltrox {

std::shared_ptr<GoodsInfoCell> GoodsInfoCell::loadFromNib() {
    auto cell = std::shared_ptr<GoodsInfoCell>(new GoodsInfoCell());
    cell->build();
    return cell;
}

GoodsInfoCell::GoodsInfoCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void GoodsInfoCell::build() {
    imgView = platform::ImageView::create({15, 15, 92.5, 92.5});
    imgView->setBorderWidth(ScreenKit::hairline());
    imgView->setBorderColor(ScreenKit::lineGrey());
    imgView->setClipsToBounds(true);
    imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    name = ScreenKit::label(15, platform::Color::rgb(51, 51, 51));
    name->setNumberOfLines(2);
    skillTimeImg = platform::ImageView::create();
    skillTimeImg->setImageNamed("goods_seckill");
    skillTimeImg->setHidden(true);
    price = ScreenKit::label(18, ScreenKit::pink());
    priceUnitLbl = ScreenKit::label(12, ScreenKit::pink());
    priceUnitLbl->setText("元");
    marketPrice = ScreenKit::label(12, platform::Color::rgb(153, 153, 153));
    limitImg = platform::ImageView::create();
    limitImg->setImageNamed("goods_limit");
    limitImg->setHidden(true);
    limitCount = ScreenKit::label(12, platform::Color::rgb(153, 153, 153));
    limitCount->setHidden(true);
    endMsg = ScreenKit::label(12, platform::Color::rgb(240, 131, 0));
    endMsg->setHidden(true);
    lotteryCount = ScreenKit::label(12, platform::Color::rgb(153, 153, 153));
    lotteryCount->setHidden(true);
    joinCount = ScreenKit::label(12, platform::Color::rgb(153, 153, 153));
    joinCount->setHidden(true);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    // The separator is one device pixel high and starts 15 points in from the moment it is loaded.
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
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
    // Texts that vary (a price, the user's lottery number, the purchase limit) take the width they
    // need, up to what their neighbours on the same line leave, so none is cut short.
    auto textWidth = [](const std::shared_ptr<platform::Label>& label) {
        return std::ceil(label->sizeThatFits({0, 0}).width);
    };
    name->setFrame({left, 12, right - left, 40});
    skillTimeImg->setFrame({left, 56, 30, 15});
    double limitWidth = std::min(textWidth(limitCount), right - left - 60);
    limitImg->setFrame({right - limitWidth - 18, 56, 15, 15});
    limitCount->setFrame({right - limitWidth, 56, limitWidth, 15});
    // The counts at the right end of the price lines (a prize quantity, an entry's state, the number
    // taking part) have at least 110 points and whatever more the price beside them leaves.
    auto countRoom = [&](double beside) { return std::max(110.0, right - left - beside - 8); };
    double unitWidth = priceUnitLbl->isHidden() ? 0 : 20;
    double countWidth = lotteryCount->isHidden()
                            ? 0
                            : std::min(textWidth(lotteryCount), countRoom(textWidth(price) + unitWidth));
    lotteryCount->setFrame({right - countWidth, 78, countWidth, 16});
    double priceWidth =
        std::min(textWidth(price), right - left - countWidth - unitWidth - (countWidth > 0 ? 8 : 0));
    price->setFrame({left, 74, priceWidth, 22});
    priceUnitLbl->setFrame({left + priceWidth + 2, 78, 20, 16});
    double listWidth = marketPrice->isHidden() ? 0 : std::min(120.0, textWidth(marketPrice));
    marketPrice->setFrame({left, 96, listWidth, 16});
    double endWidth = textWidth(endMsg);
    if (endWidth <= right - left - listWidth - 8) {
        endMsg->setNumberOfLines(1);
        endMsg->setFrame({right - endWidth, 96, endWidth, 16});
    } else {
        // Too long for one line beside the list price: two lines beside both prices, in what they
        // leave; a longer text ends with an ellipsis.
        double columnWidth = countRoom(std::max(priceWidth + 2 + unitWidth, listWidth));
        endMsg->setNumberOfLines(2);
        endMsg->setFrame({right - columnWidth, 80, columnWidth, 32});
    }
    double joinWidth = std::min(textWidth(joinCount), countRoom(listWidth));
    joinCount->setFrame({right - joinWidth, 96, joinWidth, 16});
    double leading = bottomLineLeading->constant();
    double line = bottomLineHeight->constant();
    m_bottomLine->setFrame({leading, bounds().size.height - line, width - leading, line});
}

} // namespace veltrox
