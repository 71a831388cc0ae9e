/*
 * Builds an app's row and works out its height. The same placeTexts() serves heightFor(), which
 * measures on a cell of its own, and layoutSubviews(), which places the visible texts, so the
 * measured and the drawn row agree.
 */
#include "Shop/Recommend/ShopCell.h"

#include "Common/Views/TextHeight.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace veltrox {

namespace {
constexpr double kIconSide = 60, kMargin = 15;
// The name's least height, the gap below it and the description's line, and the room above and
// below them in a row of a one-line name.
constexpr double kNameLine = 22, kGap = 6, kDescriptionLine = 20;
// With a row of 90 this is (90 - 22 - 6 - 20) / 2 = 21 points above and below the texts.
constexpr double kTextMargin = (ShopCell::rowHeight - kNameLine - kGap - kDescriptionLine) / 2;
} // namespace

std::shared_ptr<ShopCell> ShopCell::loadFromNib() {
    auto cell = std::shared_ptr<ShopCell>(new ShopCell());
    cell->build();
    return cell;
}

ShopCell::ShopCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void ShopCell::build() {
    appIcon = platform::ImageView::create();
    appIcon->setCornerRadius(12);
    appIcon->setClipsToBounds(true);
    auto placeholder = platform::ImageView::create();
    placeholder->setImage(platform::Image::named("empty_photo"));
    placeholder->setCornerRadius(12);
    placeholder->setClipsToBounds(true);
    defaultImg = placeholder;
    appName = platform::Label::create();
    appName->setFont(platform::Font::systemFont(16));
    appName->setTextColor(platform::Color::rgb(51, 51, 51));
    // Zero means no limit on lines, which lets the name wrap and the row grow.
    appName->setNumberOfLines(0);
    appDescription = platform::Label::create();
    appDescription->setFont(platform::Font::systemFont(13));
    appDescription->setTextColor(platform::Color::rgb(153, 153, 153));
    contentView()->addSubview(appIcon);
    // Added after the app's icon and given the same frame, so it covers the icon until it is
    // hidden.
    contentView()->addSubview(defaultImg);
    contentView()->addSubview(appName);
    contentView()->addSubview(appDescription);
}

void ShopCell::show(const AppInfo& app) {
    // A reused cell may have hidden it for its former app, so it is shown again before the new
    // load starts.
    defaultImg->setHidden(false);
    platform::RemoteImageViews::setImage(appIcon, app.icon, nullptr,
                                         platform::bindWeak(self<ShopCell>(), &ShopCell::iconDidLoad));
    appName->setText(app.name);
    appDescription->setText(app.appDescription);
}

void ShopCell::iconDidLoad(const platform::Result<std::shared_ptr<platform::Image>>& image) {
    // A failed load or an empty image leaves the default icon in view.
    if (image.ok() && image.value()) defaultImg->setHidden(true);
}

double ShopCell::heightFor(const AppInfo& app, double width) {
    // A throwaway cell gives the label the same font and line limit as a real row; only the name
    // is set, as the description's height is fixed.
    auto cell = loadFromNib();
    cell->appName->setText(app.name);
    return cell->placeTexts(width);
}

double ShopCell::placeTexts(double width) {
    // In a row 320 wide the texts start at 15 + 60 + 12 = 87 and are 320 - 87 - 15 = 218 wide.
    double textX = kMargin + kIconSide + 12, textWidth = width - textX - kMargin;
    double nameHeight = textHeight(*appName, textWidth, kNameLine);
    double block = nameHeight + kGap + kDescriptionLine;
    // A name 22 high gives a block of 48 and a row of 90; one 44 high gives a block of 70 and a
    // row of 70 + 42 = 112.
    double height = std::max(rowHeight, block + 2 * kTextMargin);
    double top = (height - block) / 2;
    appName->setFrame({textX, top, textWidth, nameHeight});
    appDescription->setFrame({textX, top + nameHeight + kGap, textWidth, kDescriptionLine});
    return height;
}

void ShopCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double height = bounds().size.height;
    platform::Rect icon{kMargin, (height - kIconSide) / 2, kIconSide, kIconSide};
    appIcon->setFrame(icon);
    defaultImg->setFrame(icon);
    // The returned height is not needed here: the table has already sized the row from
    // heightFor().
    placeTexts(bounds().size.width);
}

} // namespace veltrox
