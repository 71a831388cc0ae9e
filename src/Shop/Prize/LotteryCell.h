// The row of the prize lottery list: the prize's title, its class and the number of people taking
// part. Lists register it under `reuseIdentifier` with loadFromNib, fill it with show() and give
// the row the height heightFor() measures: the title and the class take the lines their text
// needs, so a long activity title or grade is read whole.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

struct LotteryInfo;

class LotteryCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "lotteryCell";
    // The height of a row of one-line texts, and the least any row takes.
    static constexpr double rowHeight = 70;
    static std::shared_ptr<LotteryCell> loadFromNib();
    // The height of the row showing `info` in a table `width` wide.
    static double heightFor(const LotteryInfo& info, double width);

    std::shared_ptr<platform::Label> lotteryTitle;
    std::shared_ptr<platform::Label> prizeClass;
    std::shared_ptr<platform::Label> personCount;

    // The title, the class and "%@人参与" with the number taking part.
    void show(const LotteryInfo& info);
    void layoutSubviews() override;
    std::string className() const override { return "LotteryCell"; }

private:
    LotteryCell();
    void build();
    // Places the labels for a row `width` wide; returns the row's height.
    double place(double width);
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
