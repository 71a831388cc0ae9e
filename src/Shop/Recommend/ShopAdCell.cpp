/*
 * Builds the advert row in code: a picture and a button that both fill the row, so a tap anywhere
 * on it reaches the delegate.
 */
#include "Shop/Recommend/ShopAdCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace veltrox {

std::shared_ptr<ShopAdCell> ShopAdCell::loadFromNib() {
    auto cell = std::shared_ptr<ShopAdCell>(new ShopAdCell());
    // build() hands self() to the button as its target, so it waits until a shared_ptr owns the
    // cell.
    cell->build();
    return cell;
}

ShopAdCell::ShopAdCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void ShopAdCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    adImg = platform::ImageView::create();
    adImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    adImg->setClipsToBounds(true);
    m_button = platform::Button::create();
    m_button->setAccessibilityIdentifier("shop_advert");
    m_button->addTarget(self<ShopAdCell>(), platform::ControlEvent::TouchUpInside, &ShopAdCell::doAd);
    contentView()->addSubview(adImg);
    // Added after the picture, so the button lies on top and takes the touches.
    contentView()->addSubview(m_button);
}

void ShopAdCell::doAd() {
    if (auto target = delegate.lock()) target->adOnClick();
}

void ShopAdCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    adImg->setFrame(bounds());
    m_button->setFrame(bounds());
}

} // namespace veltrox
