/*
 * Builds and lays out three rows of the payment page: the order's figures, the heading of the
 * methods and one method. Each loadFromNib creates its views in code and adds them to the content
 * view, and layoutSubviews then places them by fixed offsets from the cell's bounds. The page
 * fills in the public labels and images, while the constraints serve as stores for numbers that
 * layoutSubviews reads back.
 */
#include "Order/PaymentCells.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

namespace {

// Four lines take 148 of the 151 the page gives this row, which leaves 3 below the total.
constexpr double kInfoLine = 37; // the info row's four lines: title, price, count, total

void addAll(platform::View& parent, std::initializer_list<std::shared_ptr<platform::View>> views) {
    for (const auto& view : views)
        parent.addSubview(view);
}

std::shared_ptr<platform::LayoutConstraint> leading(platform::View& parent, const std::string& name) {
    // Starts at 15, the left inset of the texts. layoutSubviews reads the constant back, so a
    // caller moves the rule by changing it.
    auto constraint = platform::LayoutConstraint::create(name, 15);
    parent.addConstraint(constraint);
    return constraint;
}

} // namespace

// ---- PayInfoCell

std::shared_ptr<PayInfoCell> PayInfoCell::loadFromNib(std::string reuseIdentifier) {
    // The constructor leaves the labels and rules unset, and layoutSubviews dereferences them, so
    // a cell has to be made through this function.
    auto cell = std::shared_ptr<PayInfoCell>(new PayInfoCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->m_priceTitle = ScreenKit::label(14, OrderRowStyle::greyText(), "单价");
    cell->m_countTitle = ScreenKit::label(14, OrderRowStyle::greyText(), "数量");
    cell->m_totalTitle = ScreenKit::label(14, OrderRowStyle::greyText(), "总价");
    cell->priceLbl = ScreenKit::label(14, OrderRowStyle::darkText());
    cell->countLbl = ScreenKit::label(14, OrderRowStyle::darkText());
    cell->priceLbl->setAccessibilityIdentifier("payPrice");
    cell->countLbl->setAccessibilityIdentifier("payCount");
    cell->totalCountLbl = ScreenKit::label(15, ScreenKit::pink());
    cell->totalCountLbl->setAccessibilityIdentifier("payTotal");
    cell->carriageLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->carriageLbl->setAccessibilityIdentifier("payCarriage");
    for (const auto& label : {cell->priceLbl, cell->countLbl, cell->totalCountLbl, cell->carriageLbl})
        label->setTextAlignment(platform::TextAlignment::Right);
    auto content = cell->contentView();
    addAll(*content, {cell->titleLbl, cell->m_priceTitle, cell->m_countTitle, cell->m_totalTitle,
                      cell->priceLbl, cell->countLbl, cell->totalCountLbl, cell->carriageLbl});
    // The height constraint handed over here is read by layoutSubviews, which needs both the rule
    // and its height to exist.
    cell->m_line01 = OrderRowStyle::rule(*content, "spLine01Height", cell->spLine01Height);
    cell->m_line02 = OrderRowStyle::rule(*content, "spLine02Height", cell->spLine02Height);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    return cell;
}

PayInfoCell::PayInfoCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void PayInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // At a width of 375 the titles fill 15 to 95 and the values 95 to 360, which leaves the same
    // margin of 15 on both sides.
    double width = bounds().size.width;
    titleLbl->setFrame({15, 0, width - 30, kInfoLine});
    const std::shared_ptr<platform::Label> titles[] = {m_priceTitle, m_countTitle, m_totalTitle};
    const std::shared_ptr<platform::Label> values[] = {priceLbl, countLbl, totalCountLbl};
    for (int i = 0; i < 3; ++i) {
        titles[i]->setFrame({15, kInfoLine * (i + 1), 80, kInfoLine});
        values[i]->setFrame({95, kInfoLine * (i + 1), width - 110, kInfoLine});
    }
    // The delivery note ends just before the total's figure.
    double total = totalCountLbl->sizeThatFits({width - 110, kInfoLine}).width;
    // The note shares the total's line. At a width of 375 with a total 60 wide it gets 375 - 110 -
    // 60 - 6 = 199 and ends at 294, 6 before the figure starts at 300. The max keeps a very long
    // total from giving a negative width.
    carriageLbl->setFrame({95, kInfoLine * 3, std::max(0.0, width - 110 - total - 6), kInfoLine});
    m_line01->setFrame({15, kInfoLine, width - 15, spLine01Height->constant()});
    // At 111, between count and total; the first rule, at 37, parts the title from the figures.
    m_line02->setFrame({15, 3 * kInfoLine, width - 15, spLine02Height->constant()});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, 0, bounds());
}

// ---- PaymentHeadCell

std::shared_ptr<PaymentHeadCell> PaymentHeadCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<PaymentHeadCell>(new PaymentHeadCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_title = ScreenKit::label(14, OrderRowStyle::greyText(), "选择支付方式");
    auto content = cell->contentView();
    content->addSubview(cell->m_title);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    // The page does not change this one, so the heading's rule keeps its inset of 15.
    cell->bottomLineLeading = leading(*content, "bottomLineLeading");
    return cell;
}

PaymentHeadCell::PaymentHeadCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void PaymentHeadCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    m_title->setFrame({15, 0, bounds().size.width - 30, bounds().size.height});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, bottomLineLeading->constant(), bounds());
}

// ---- PaymentCell

std::shared_ptr<PaymentCell> PaymentCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<PaymentCell>(new PaymentCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->imgView = platform::ImageView::create({15, 10, 34, 34});
    cell->imgView->setCornerRadius(4);
    // Without clipping, the rounded corners would not cut the picture itself.
    cell->imgView->setClipsToBounds(true);
    cell->imgView->setBorderWidth(ScreenKit::hairline());
    cell->imgView->setBorderColor(ScreenKit::lineGrey());
    cell->imgView->setAccessibilityIdentifier("payMethodMark");
    cell->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->subTitleLbl = ScreenKit::label(12, OrderRowStyle::greyText());
    cell->checkImg = platform::ImageView::create({0, 0, 20, 20});
    // Only a starting image: the page sets the mark from its selected index whenever it fills the
    // row.
    cell->checkImg->setImageNamed("pay_unchecked");
    cell->checkImg->setAccessibilityIdentifier("payCheck");
    auto content = cell->contentView();
    addAll(*content, {cell->imgView, cell->titleLbl, cell->subTitleLbl, cell->checkImg});
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    cell->bottomLineLeading = leading(*content, "bottomLineLeading");
    return cell;
}

PaymentCell::PaymentCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void PaymentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    // Set out for the page's row height of 54, where the mark has 10 above and below its 34. At a
    // width of 375 the texts run from 60 to 330 and the check from 340 to 360, so a long name
    // cannot run under it.
    titleLbl->setFrame({60, 8, size.width - 105, 20});
    subTitleLbl->setFrame({60, 28, size.width - 105, 18});
    checkImg->setFrame({size.width - 35, (size.height - 20) / 2, 20, 20});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, bottomLineLeading->constant(), bounds());
}

} // namespace veltrox
