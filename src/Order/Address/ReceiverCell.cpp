/*
 * Builds one address row in code and lays it out by hand. loadFromNib creates the panel, labels,
 * default mark and separators once; the list then fills in the texts and shows or hides the mark,
 * and layoutSubviews places everything from the row's current size. Whether the address is the
 * default is held in defaultImg's hidden flag alone, so changing it needs a new layout pass.
 */
#include "Order/Address/ReceiverCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

namespace {
constexpr double kInset = 10;      // the panel's margin in the row
// ReceiverCell::rowHeight is a separate fixed number with 2 points to spare over these heights, so
// raise it along with them.
constexpr double kLineRow = 46;    // the name and phone lines
constexpr double kAddressRow = 70; // the address, up to three lines
} // namespace

std::shared_ptr<ReceiverCell> ReceiverCell::loadFromNib() {
    auto cell = std::shared_ptr<ReceiverCell>(new ReceiverCell());
    cell->setBackgroundColor(ScreenKit::pageBackground());
    cell->mainView = platform::View::create();
    cell->mainView->setBackgroundColor(platform::Color::white());
    cell->mainView->setCornerRadius(4);
    cell->mainView->setAccessibilityIdentifier("addressCard");
    cell->m_nameTitle = ScreenKit::label(15, OrderRowStyle::greyText(), "收货人：");
    cell->m_phoneTitle = ScreenKit::label(15, OrderRowStyle::greyText(), "电话：");
    cell->m_addressTitle = ScreenKit::label(15, OrderRowStyle::greyText(), "地址：");
    cell->name = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->phone = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->address = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->address->setNumberOfLines(3);
    cell->defaultImg = platform::ImageView::create({}, platform::Image::named("address_default"));
    cell->defaultImg->setHidden(true);
    cell->defaultImg->setAccessibilityIdentifier("defaultMark");
    cell->m_defaultText = ScreenKit::label(13, ScreenKit::green(), "默认地址");
    cell->m_defaultText->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->m_nameTitle, cell->name, cell->m_phoneTitle, cell->phone, cell->m_addressTitle,
             cell->address, cell->defaultImg, cell->m_defaultText})
        cell->mainView->addSubview(view);
    // These calls fill the height constraints that layoutSubviews reads, so they must run before
    // the first layout, and after mainView is created because it is dereferenced here.
    cell->m_line01 = OrderRowStyle::rule(*cell->mainView, "spLine01Height", cell->spLine01Height);
    cell->m_line02 = OrderRowStyle::rule(*cell->mainView, "spLine02Height", cell->spLine02Height);
    cell->m_line03 = OrderRowStyle::rule(*cell->mainView, "spLine03Height", cell->spLine03Height);
    cell->contentView()->addSubview(cell->mainView);
    return cell;
}

ReceiverCell::ReceiverCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void ReceiverCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width() - 2 * kInset;
    mainView->setFrame({kInset, kInset, width, bounds().height() - 2 * kInset});
    // In a row 320 wide the panel is 300, which leaves 300 - 80 - 15 = 205 for the values.
    double valueX = 80, valueWidth = width - valueX - 15;
    m_nameTitle->setFrame({15, 0, valueX - 15, kLineRow});
    name->setFrame({valueX, 0, valueWidth, kLineRow});
    m_line01->setFrame({15, kLineRow, width - 15, spLine01Height->constant()});
    m_phoneTitle->setFrame({15, kLineRow, valueX - 15, kLineRow});
    phone->setFrame({valueX, kLineRow, valueWidth, kLineRow});
    m_line02->setFrame({15, 2 * kLineRow, width - 15, spLine02Height->constant()});
    m_addressTitle->setFrame({15, 2 * kLineRow + 12, valueX - 15, 22});
    address->setFrame({valueX, 2 * kLineRow + 12, valueWidth, kAddressRow - 12});
    // This is 2 * 46 + 70 = 162. A row of 206 gives a panel of 186, so the band is 24 high and the
    // mark starts at 162 + (24 - 22) / 2 = 163. In a shorter panel the max keeps the mark from
    // rising over the address.
    double bottom = 2 * kLineRow + kAddressRow;
    m_line03->setFrame({0, bottom, width, spLine03Height->constant()});
    // The default mark sits in the middle of the band under the address, inside the panel.
    double markY = bottom + std::max(0.0, (mainView->frame().height() - bottom - 22) / 2);
    defaultImg->setFrame({15, markY, 22, 22});
    m_defaultText->setFrame({44, markY, 100, 22});
    // The list sets only defaultImg; copying its flag here keeps the words and the picture
    // together when a cell is reused.
    m_defaultText->setHidden(defaultImg->isHidden());
}

} // namespace veltrox
