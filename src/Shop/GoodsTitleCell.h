// The goods page's title row: the goods title with the prefix of its kind, wrapped, in the 16-pt
// system font, 15 points in from every edge.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class GoodsTitleCell : public platform::TableViewCell {
public:
    static constexpr double fontSize = 16;
    static std::shared_ptr<GoodsTitleCell> loadFromNib();

    std::shared_ptr<platform::Label> titleLbl;

    // The row height for `title` on a screen `width` wide: the wrapped title plus 30.
    static double heightForTitle(const std::string& title, double width);

    void layoutSubviews() override;
    std::string className() const override { return "GoodsTitleCell"; }

private:
    GoodsTitleCell();
};

} // namespace veltrox
