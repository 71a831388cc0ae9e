/*
 * Builds a message row in code: unread dot, title, time and a two-line text, placed by hand for a
 * row 320 pt wide. Each part is added to the content view before the cell's weak pointers are set
 * to it, so the cell refers to its parts without owning them.
 */
#include "Common/Views/MsgListCell.h"

#include "platform/ui/Label.h"

namespace veltrox {

MsgListCell::MsgListCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // The part frames below are measured against this width; both the time (220 + 90) and the text
    // (22 + 288) end at 310, 10 pt short of the right edge.
    setFrame({0, 0, 320, rowHeight});
}

std::shared_ptr<MsgListCell> MsgListCell::loadFromNib() {
    auto cell = std::shared_ptr<MsgListCell>(new MsgListCell());
    auto content = cell->contentView();
    auto dot = platform::View::create({8, 16, 8, 8});
    dot->setBackgroundColor(platform::Color::rgb(230, 60, 50));
    dot->setCornerRadius(4);
    dot->setAccessibilityIdentifier("unreadDot");
    content->addSubview(dot);
    auto title = platform::Label::create({22, 8, 200, 22});
    title->setFont(platform::Font::systemFont(16));
    title->setTextColor(platform::Color::rgb(51, 51, 51));
    title->setAccessibilityIdentifier("msgTitle");
    content->addSubview(title);
    auto time = platform::Label::create({220, 8, 90, 22});
    // In a wider row the left margin takes up the extra width, so the time keeps its distance from
    // the right edge.
    time->setAutoresizingMask(platform::AutoresizingMask::FlexibleLeftMargin);
    time->setFont(platform::Font::systemFont(12));
    time->setTextColor(platform::Color::rgb(153, 153, 153));
    time->setTextAlignment(platform::TextAlignment::Right);
    time->setAccessibilityIdentifier("msgTime");
    content->addSubview(time);
    // The text's first two lines; the detail screen shows the whole of a longer one.
    auto text = platform::Label::create({22, 31, 288, 36});
    text->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth);
    text->setNumberOfLines(2);
    text->setFont(platform::Font::systemFont(13));
    text->setTextColor(platform::Color::rgb(102, 102, 102));
    text->setAccessibilityIdentifier("msgText");
    content->addSubview(text);
    cell->msgFlg = dot;
    cell->msgTitle = title;
    cell->msgTime = time;
    cell->msgContent = text;
    return cell;
}

} // namespace veltrox
