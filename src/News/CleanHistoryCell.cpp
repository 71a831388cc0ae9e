/*
 * Builds a table row with one centred button and a line along its bottom edge. The factory
 * constructs the cell and then adds its views; a tap on the button is passed to the delegate, and
 * each layout pass places both views from the current bounds.
 */
#include "News/CleanHistoryCell.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

CleanHistoryCell::CleanHistoryCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame({0, 0, 320, rowHeight});
}

std::shared_ptr<CleanHistoryCell> CleanHistoryCell::loadFromNib() {
    auto cell = std::shared_ptr<CleanHistoryCell>(new CleanHistoryCell());
    // Runs after construction because the button's target is taken from self(), which needs a cell
    // already owned by a shared_ptr.
    cell->awakeFromNib();
    return cell;
}

void CleanHistoryCell::awakeFromNib() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cleanBtn = platform::Button::create();
    cleanBtn->setTitle("清除搜索历史");
    cleanBtn->setTitleFont(platform::Font::systemFont(14));
    cleanBtn->setTitleColor(platform::Color::rgb(153, 153, 153));
    cleanBtn->addTarget(self<CleanHistoryCell>(), platform::ControlEvent::TouchUpInside,
                        &CleanHistoryCell::doClean);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(platform::Color::rgb(230, 230, 230));
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    addConstraint(bottomLineHeight);
    contentView()->addSubview(cleanBtn);
    contentView()->addSubview(m_bottomLine);
}

void CleanHistoryCell::doClean() {
    // The delegate is held weakly; once it is gone, a tap does nothing.
    if (auto d = delegate.lock()) d->cleanHistory();
}

void CleanHistoryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width();
    double height = bounds().height();
    // Centres the 120-point button: a 320-point row puts it at x = 100.
    cleanBtn->setFrame({(width - 120) / 2, 0, 120, height});
    m_bottomLine->setFrame({0, height - bottomLineHeight->constant(), width, bottomLineHeight->constant()});
}

} // namespace veltrox
