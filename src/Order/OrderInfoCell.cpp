/*
 * Builds and lays out a three-line row: unit price on top, count with its two buttons in the
 * middle, total at the bottom. The factory creates the views and rule constraints once, and
 * layoutSubviews() places them by plain arithmetic from the row's width. Taps pass through
 * addCount() and reduceCount() to the weakly held listener; the row itself never changes the
 * count, so the listener has to write the new texts back into the labels.
 */
#include "Order/OrderInfoCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {

// The lines sit at 0, 56 and 112, so the frames below fill a row 168 points high; a row height set
// elsewhere has to agree with that.
constexpr double kLine = 56; // each of the three lines: price, count, total

// The colour given for the Disabled state shows at first, since the button is returned disabled;
// enabling it later brings back the dark title without further styling.
std::shared_ptr<platform::Button> countButton(const std::string& title, const std::string& identifier) {
    auto button = platform::Button::create();
    button->setTitle(title);
    button->setTitleColor(OrderRowStyle::darkText());
    button->setTitleColor(platform::Color::rgb(200, 200, 200), platform::ControlState::Disabled);
    button->setBorderWidth(ScreenKit::hairline());
    button->setBorderColor(OrderRowStyle::ruleColor());
    button->setAccessibilityIdentifier(identifier);
    button->setEnabled(false);
    return button;
}

} // namespace

// The constructor is private, so the cell is made with a plain `new` here rather than make_shared.
// Callers get a cell whose labels, buttons and constraints all exist, which layoutSubviews()
// relies on because it dereferences them unchecked.
std::shared_ptr<OrderInfoCell> OrderInfoCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderInfoCell>(new OrderInfoCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_priceTitle = ScreenKit::label(15, OrderRowStyle::darkText(), "单价");
    cell->m_countTitle = ScreenKit::label(15, OrderRowStyle::darkText(), "数量");
    cell->m_totalTitle = ScreenKit::label(15, OrderRowStyle::darkText(), "总价");
    cell->price = ScreenKit::label(15, OrderRowStyle::darkText());
    // Starts at "1", so the count label holds a number even before the page fills the row.
    cell->count = ScreenKit::label(15, OrderRowStyle::darkText(), "1");
    cell->count->setTextAlignment(platform::TextAlignment::Center);
    cell->count->setAccessibilityIdentifier("orderCount");
    cell->totalPrice = ScreenKit::label(15, ScreenKit::pink());
    cell->price->setAccessibilityIdentifier("orderPrice");
    cell->totalPrice->setAccessibilityIdentifier("orderTotal");
    for (const auto& label : {cell->price, cell->totalPrice})
        label->setTextAlignment(platform::TextAlignment::Right);
    cell->addBtn = countButton("+", "addBtn");
    cell->reduceBtn = countButton("−", "reduceBtn");
    cell->addBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &OrderInfoCell::addCount);
    cell->reduceBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &OrderInfoCell::reduceCount);
    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->m_priceTitle, cell->m_countTitle, cell->m_totalTitle, cell->price, cell->count,
             cell->totalPrice, cell->addBtn, cell->reduceBtn})
        content->addSubview(view);
    // Each call also fills the constraint passed as its last argument. The rules come after the
    // labels and buttons, so they are drawn above them.
    cell->m_line01 = OrderRowStyle::rule(*content, "spLine01Height", cell->spLine01Height);
    cell->m_line02 = OrderRowStyle::rule(*content, "spLine02Height", cell->spLine02Height);
    cell->m_line03 = OrderRowStyle::rule(*content, "spLine03Height", cell->spLine03Height);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    return cell;
}

OrderInfoCell::OrderInfoCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// Locking keeps the listener alive for the length of the call; once it has gone, the tap does
// nothing.
void OrderInfoCell::addCount() {
    if (auto listener = delegete.lock()) listener->addCount();
}

void OrderInfoCell::reduceCount() {
    if (auto listener = delegete.lock()) listener->reduceCount();
}

// Only the rules' thickness is read from constraints, so a changed constant shows at the next
// layout pass.
void OrderInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    m_priceTitle->setFrame({15, 0, 80, kLine});
    // Runs from 95 to 15 points short of the right edge: at width 375 it is 265 wide and ends at
    // 360, in line with the + button below.
    price->setFrame({95, 0, width - 110, kLine});
    m_countTitle->setFrame({15, kLine, 80, kLine});
    // The − button, the count and the + button touch one another: at width 375 they span 250 to
    // 280, 280 to 330 and 330 to 360. The offset of 13 centres their 30 points in the 56-point
    // line.
    reduceBtn->setFrame({width - 125, kLine + 13, 30, 30});
    count->setFrame({width - 95, kLine + 13, 50, 30});
    addBtn->setFrame({width - 45, kLine + 13, 30, 30});
    m_totalTitle->setFrame({15, 2 * kLine, 80, kLine});
    totalPrice->setFrame({95, 2 * kLine, width - 110, kLine});
    m_line01->setFrame({15, kLine, width - 15, spLine01Height->constant()});
    m_line02->setFrame({15, 2 * kLine, width - 15, spLine02Height->constant()});
    // Despite its number, this rule is the row's top edge and spans the full width, while the
    // first two divide the lines and start 15 points in.
    m_line03->setFrame({0, 0, width, spLine03Height->constant()});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, 0, bounds());
}

} // namespace veltrox
