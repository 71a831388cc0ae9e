/*
 * Builds the table row for one goods item of an order, with picture, flash-sale badge, title, two
 * prices and specification. The factory creates the views, attaches them and fills them from the
 * order in one pass. Picture and badge keep the frames given there, while layoutSubviews places
 * the texts and rules again from the current width. It reads the two height constraints handed to
 * OrderRowStyle::rule, so the factory has to run first.
 */
#include "Order/OrderGoodsCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Order/OrderRowStyle.h"
#include "Shop/ShopText.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<OrderGoodsCell> OrderGoodsCell::loadWithConfirmOrder(const ConfirmOrder& order) {
    auto cell = std::shared_ptr<OrderGoodsCell>(new OrderGoodsCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->imgView = platform::ImageView::create({15, 15, 87, 87});
    // Aspect fill scales a picture that is not square beyond the frame, so the clipping below is
    // needed to keep it off the title.
    cell->imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    cell->imgView->setClipsToBounds(true);
    cell->imgView->setBorderWidth(ScreenKit::hairline());
    cell->imgView->setBorderColor(ScreenKit::lineGrey());
    cell->skillTimeImg = platform::ImageView::create({15, 15, 30, 15});
    cell->skillTimeImg->setImageNamed("goods_seckill");
    // Hidden until the promotion number proves to be a flash sale further down.
    cell->skillTimeImg->setHidden(true);
    cell->title = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->title->setNumberOfLines(2);
    cell->price = ScreenKit::label(15, ScreenKit::pink());
    cell->market_price = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->speLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    auto content = cell->contentView();
    // Order matters: the badge shares the picture's top left corner and is drawn over it only
    // because it is added later.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->imgView, cell->skillTimeImg, cell->title, cell->price, cell->market_price, cell->speLbl})
        content->addSubview(view);
    cell->m_sepLine = OrderRowStyle::rule(*content, "sepLine01Height", cell->sepLine01Height);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);

    platform::RemoteImageViews::setImage(cell->imgView, order.goods_img_url,
                                         platform::Image::named("empty_photo"));
    PromotionKind kind = promotionKind(order.promotion_number);
    if (kind == PromotionKind::FlashSale) cell->skillTimeImg->setHidden(false);
    if (kind != PromotionKind::Other)
        cell->title->setText(ShopText::goodsTitle(order.promotion_number, order.goods_name));
    cell->price->setText(ShopText::price(order.price));
    cell->market_price->setText(ShopText::price(order.market_price) + "元");
    cell->speLbl->setText(specStringFromDict(order.specification));
    return cell;
}

OrderGoodsCell::OrderGoodsCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

std::string OrderGoodsCell::specStringFromDict(const nlohmann::json& dict) {
    std::string text;
    if (!dict.is_object()) return text;
    // A JSON object is walked in key order, not in the order the server sent.
    // {"size":"L","color":"red"} gives "color:red size:L ", with a space after the last pair too.
    for (const auto& [name, value] : dict.items())
        text += name + ":" + ModelFill::textOf(value) + " ";
    return text;
}

void OrderGoodsCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The text column starts 10 points right of the picture, which ends at 15 + 87 = 102, and
    // leaves a margin of 15. At a width of 375 it is 248 wide, so each price gets 124 and the
    // market price starts at 236.
    double width = bounds().size.width, left = 112, textWidth = width - left - 15;
    title->setFrame({left, 12, textWidth, 40});
    price->setFrame({left, 55, textWidth / 2, 20});
    market_price->setFrame({left + textWidth / 2, 55, textWidth / 2, 20});
    speLbl->setFrame({left, 80, textWidth, 20});
    m_sepLine->setFrame({0, 0, width, sepLine01Height->constant()});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, 0, bounds());
}

} // namespace veltrox
