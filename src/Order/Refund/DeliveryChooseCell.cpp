/*
 * Builds a carrier row from a logo and a name, fills it from a Delivery and places both by hand.
 * The constructor creates no subviews, so cells have to come from loadFromNib before showDelivery
 * or layoutSubviews touches them.
 */
#include "Order/Refund/DeliveryChooseCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<DeliveryChooseCell> DeliveryChooseCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<DeliveryChooseCell>(new DeliveryChooseCell(std::move(reuseIdentifier)));
    cell->logoImg = platform::ImageView::create();
    cell->logoImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Half of the 40 by 40 frame set in layoutSubviews, which turns the square into a circle;
    // change the two together.
    cell->logoImg->setCornerRadius(20);
    cell->logoImg->setAccessibilityIdentifier("carrierLogo");
    // Without clipping, an aspect-fill picture could spill past the round edge.
    cell->logoImg->setClipsToBounds(true);
    cell->logoImg->setBorderWidth(ScreenKit::hairline());
    cell->logoImg->setBorderColor(platform::Color::rgb(110, 110, 110));
    cell->nameLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->contentView()->addSubview(cell->logoImg);
    cell->contentView()->addSubview(cell->nameLbl);
    return cell;
}

DeliveryChooseCell::DeliveryChooseCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void DeliveryChooseCell::showDelivery(const Delivery& delivery) {
    platform::RemoteImageViews::setImage(logoImg, delivery.delivery_corp_logo,
                                         platform::Image::named("empty_photo"));
    nameLbl->setText(delivery.delivery_corp_name);
}

void DeliveryChooseCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    logoImg->setFrame({15, (size.height - 40) / 2, 40, 40});
    // The logo ends at 55, so the name starts 15 after it; the width less 85 leaves 15 free on the
    // right.
    nameLbl->setFrame({70, 0, size.width - 85, size.height});
}

} // namespace veltrox
