/*
 * Lays out the goods row of an order by hand from its width and two constraint constants.
 * loadFromNib builds the views once, the owner fills the labels and calls showGoods for picture,
 * title and mark, and layoutSubviews computes the frames. After changing statusLblW or
 * BottomLineHeight the owner has to ask for a new layout.
 */
#include "Order/OrderCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Order/OrderRowStyle.h"
#include "Shop/ShopText.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {
// With 15 points above and below, the picture fills the row height of 100 exactly.
constexpr double kPicture = 70;
constexpr double kStatusWidth = 70;
} // namespace

std::shared_ptr<OrderCell> OrderCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderCell>(new OrderCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->imgView = platform::ImageView::create({15, 15, kPicture, kPicture});
    cell->imgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // The aspect-fill picture may be larger than its square; without clipping it would spill over
    // the text.
    cell->imgView->setClipsToBounds(true);
    cell->imgView->setBorderWidth(ScreenKit::hairline());
    cell->imgView->setBorderColor(ScreenKit::lineGrey());
    cell->skillTimeImg = platform::ImageView::create({15, 15, 30, 15});
    cell->skillTimeImg->setImageNamed("goods_seckill");
    cell->skillTimeImg->setHidden(true);
    cell->skillTimeImg->setAccessibilityIdentifier("seckillMark");
    cell->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->titleLbl->setNumberOfLines(2);
    cell->statusLbl = ScreenKit::label(13, OrderRowStyle::greyText());
    cell->statusLbl->setTextAlignment(platform::TextAlignment::Right);
    cell->speLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->totalPriceLbl = ScreenKit::label(15, ScreenKit::pink());
    cell->m_times = ScreenKit::label(12, OrderRowStyle::greyText(), "×");
    cell->m_times->setTextAlignment(platform::TextAlignment::Right);
    cell->countLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->titleLbl->setAccessibilityIdentifier("goodsTitle");
    cell->statusLbl->setAccessibilityIdentifier("goodsStatus");
    cell->totalPriceLbl->setAccessibilityIdentifier("goodsTotal");
    cell->countLbl->setAccessibilityIdentifier("goodsCount");
    auto content = cell->contentView();
    // The order matters: the flash-sale mark shares the picture's top left corner and is added
    // after it, so it is drawn on top.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->imgView, cell->skillTimeImg, cell->titleLbl, cell->statusLbl, cell->speLbl,
             cell->totalPriceLbl, cell->m_times, cell->countLbl})
        content->addSubview(view);
    // Used as a number that layoutSubviews reads. The order detail page sets it to 0 to give the
    // status column's room to the title.
    cell->statusLblW = platform::LayoutConstraint::create("statusLblW", kStatusWidth);
    content->addConstraint(cell->statusLblW);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "BottomLineHeight", cell->BottomLineHeight);
    return cell;
}

OrderCell::OrderCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void OrderCell::showGoods(const std::string& promotionNumber, const std::string& name,
                          const std::string& imageUrl) {
    // The mark is shown or hidden on each call, so a reused cell does not keep the mark of the
    // goods it showed before.
    PromotionKind kind = promotionKind(promotionNumber);
    bool known = kind != PromotionKind::Other;
    skillTimeImg->setHidden(kind != PromotionKind::FlashSale);
    titleLbl->setText(known ? ShopText::goodsTitle(promotionNumber, name) : name);
    // "empty_photo" is the placeholder image for the picture.
    platform::RemoteImageViews::setImage(imgView, imageUrl, platform::Image::named("empty_photo"));
}

void OrderCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, left = 15 + kPicture + 10;
    // In a row 360 wide the text starts at 95 and is 250 wide. A status column of 70 leaves the
    // title 180, up to 275, where the status begins; with a column of 0 the title gets all 250.
    double status = statusLblW->constant(), textWidth = width - left - 15;
    titleLbl->setFrame({left, 12, textWidth - status, 40});
    statusLbl->setFrame({width - 15 - status, 12, status, 20});
    speLbl->setFrame({left, 52, textWidth, 18});
    totalPriceLbl->setFrame({left, 72, textWidth / 2, 20});
    // The "×" stands in a column of its own, directly left of the count: in a row 360 wide it
    // takes 285 to 297 and the count 297 to 345.
    m_times->setFrame({width - 15 - 60, 72, 12, 20});
    countLbl->setFrame({width - 15 - 48, 72, 48, 20});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *BottomLineHeight, 0, bounds());
}

} // namespace veltrox
