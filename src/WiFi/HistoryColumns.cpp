/*
 * Lays out three labels by fixed fractions of the screen's width. The header is built by the same
 * routine as the rows, so its titles line up with the values below them.
 */
#include "WiFi/HistoryColumns.h"

#include "Common/Views/ScreenKit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace veltrox {

namespace {

// Day, minutes, traffic: fractions of the width.
constexpr double kColumns[3] = {0.4, 0.3, 0.3};

} // namespace

double HistoryColumns::rowWidth() {
    return platform::Screen::main().bounds().size.width;
}

std::array<std::shared_ptr<platform::Label>, 3>
HistoryColumns::makeRow(platform::View& row, double height, platform::Color color, double fontSize) {
    std::array<std::shared_ptr<platform::Label>, 3> labels;
    // Taken from the screen, not from the row passed in, so a row of another width does not change
    // the columns.
    const double width = rowWidth();
    double x = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = platform::Label::create({x, 0, width * kColumns[i], height});
        labels[i]->setTextAlignment(platform::TextAlignment::Center);
        labels[i]->setTextColor(color);
        labels[i]->setFont(platform::Font::systemFont(fontSize));
        row.addSubview(labels[i]);
        // The next label starts where this one ends: at width 320 they start at 0, 128 and 224,
        // and the last ends at 320.
        x += width * kColumns[i];
    }
    return labels;
}

std::shared_ptr<platform::View> HistoryColumns::makeHeader() {
    auto header = platform::View::create({0, 0, rowWidth(), 36});
    header->setBackgroundColor(platform::Color::rgb(232, 246, 234));
    auto titles = makeRow(*header, 36, ScreenKit::green(), 13);
    titles[0]->setText("日期");
    titles[1]->setText("上网时长");
    titles[2]->setText("节约流量");
    return header;
}

} // namespace veltrox
