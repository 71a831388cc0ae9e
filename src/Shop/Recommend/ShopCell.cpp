#include "Shop/Recommend/ShopCell.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

namespace {
constexpr double kIconSide = 60, kMargin = 15;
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
    appDescription = platform::Label::create();
    appDescription->setFont(platform::Font::systemFont(13));
    appDescription->setTextColor(platform::Color::rgb(153, 153, 153));
    contentView()->addSubview(appIcon);
    contentView()->addSubview(defaultImg);
    contentView()->addSubview(appName);
    contentView()->addSubview(appDescription);
}

void ShopCell::show(const AppInfo& app) {
    defaultImg->setHidden(false);
    platform::RemoteImageViews::setImage(appIcon, app.icon, nullptr,
                                         platform::bindWeak(self<ShopCell>(), &ShopCell::iconDidLoad));
    appName->setText(app.name);
    appDescription->setText(app.appDescription);
}

void ShopCell::iconDidLoad(const platform::Result<std::shared_ptr<platform::Image>>& image) {
    if (image.ok() && image.value()) defaultImg->setHidden(true);
}

void ShopCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width, height = bounds().size.height;
    platform::Rect icon{kMargin, (height - kIconSide) / 2, kIconSide, kIconSide};
    appIcon->setFrame(icon);
    defaultImg->setFrame(icon);
    double textX = icon.maxX() + 12;
    appName->setFrame({textX, height / 2 - 24, width - textX - kMargin, 22});
    appDescription->setFrame({textX, height / 2 + 4, width - textX - kMargin, 20});
}

} // namespace veltrox
