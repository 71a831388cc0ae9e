/*
 * Builds one row of the usage table. create() allocates the cell and then lets build() fill it,
 * taking the three visible labels from HistoryColumns, which also makes the table's header.
 */
#include "WiFi/WiFiHistoryCell.h"

#include "WiFi/HistoryColumns.h"

#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<WiFiHistoryCell> WiFiHistoryCell::create() {
    auto cell = std::shared_ptr<WiFiHistoryCell>(new WiFiHistoryCell());
    cell->build();
    return cell;
}

WiFiHistoryCell::WiFiHistoryCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void WiFiHistoryCell::build() {
    setFrame({0, 0, HistoryColumns::rowWidth(), height});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto labels = HistoryColumns::makeRow(*contentView(), height, platform::Color::rgb(51, 51, 51), 14);
    // The labels are taken by position: date, time, traffic. The controller fills them by name, so
    // a new column order must change here too.
    hDate = labels[0];
    hTime1 = labels[1];
    hFlow = labels[2];
    hDate->setAccessibilityIdentifier("historyDate");
    hTime1->setAccessibilityIdentifier("historyTime");
    hFlow->setAccessibilityIdentifier("historyFlow");
    // The second time column stays as the layout has it: empty.
    hTime2 = platform::Label::create();
    hTime2->setHidden(true);
    contentView()->addSubview(hTime2);
}

} // namespace veltrox
