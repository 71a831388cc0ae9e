/*
 * Builds the price row in code, fills its two price labels from the goods and passes the button's
 * tap to the delegate. Making a cell gives it no prices: they stay without text until
 * updateViewsWithGoodsDetail runs. Positions are worked out from the current bounds at each
 * layout.
 */
#include "Shop/PriceTypeCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsDetail.h"
#include "Shop/ShopText.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<PriceTypeCell> PriceTypeCell::loadWithGoodsDetail(const GoodsDetail*) {
    auto cell = std::shared_ptr<PriceTypeCell>(new PriceTypeCell());
    // Runs after the shared_ptr exists, because build() registers the cell itself as the button's
    // target and a constructor has no owner to hand out yet.
    cell->build();
    return cell;
}

PriceTypeCell::PriceTypeCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void PriceTypeCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    price = platform::Label::create();
    price->setFont(platform::Font::systemFont(24));
    price->setTextColor(ScreenKit::pink());
    market_price = platform::Label::create();
    market_price->setFont(platform::Font::systemFont(13));
    market_price->setTextColor(platform::Color::rgb(153, 153, 153));
    buyBtn = platform::Button::create();
    buyBtn->setCornerRadius(17);
    buyBtn->setTitleColor(platform::Color::white());
    buyBtn->setTitleColor(platform::Color::white(), platform::ControlState::Disabled);
    buyBtn->setAccessibilityIdentifier("buyBtn");
    buyBtn->addTarget(self<PriceTypeCell>(), platform::ControlEvent::TouchUpInside, &PriceTypeCell::buy);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    contentView()->addSubview(price);
    contentView()->addSubview(market_price);
    contentView()->addSubview(buyBtn);
    contentView()->addSubview(m_bottomLine);
    addConstraint(bottomLineHeight);
}

void PriceTypeCell::updateViewsWithGoodsDetail(const GoodsDetail* goods) {
    if (!goods) return;
    price->setText(ShopText::price(goods->intervalPrice.value()));
    market_price->setText(ShopText::price(goods->market_price.value()) + "元");
}

void PriceTypeCell::buy() {
    // The delegate is held weakly, so a tap after it has gone does nothing.
    if (auto listener = delegate.lock()) listener->doBuy();
}

void PriceTypeCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    price->setFrame({15, 8, 130, 30});
    market_price->setFrame({15, 36, 130, 18});
    // Fifteen points from the right edge and centred: in a row 60 high the top is (60 - 34) / 2 =
    // 13. The corner radius of 17 is half the height, which rounds the ends fully.
    buyBtn->setFrame({width - 15 - 110, (height - 34) / 2, 110, 34});
    // The thickness is read from the public constraint, so a new constant there shows at the next
    // layout.
    double line = bottomLineHeight->constant();
    m_bottomLine->setFrame({0, height - line, width, line});
}

} // namespace veltrox
