// A row of the hot news list ("HotNewsCell", reuse identifier "hotNewsCell"), 45 points high. As
// laid out it is the list's header ("热点新闻" beside a red bar, a top line); an item row sets
// `leftLineWidth` to 0, hides `topLine` and shows the item's title in `titleLbl`.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class HotNewsCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "hotNewsCell";
    static constexpr double rowHeight = 45;
    static std::shared_ptr<HotNewsCell> loadFromNib();

    std::shared_ptr<platform::View> topLine;
    std::shared_ptr<platform::LayoutConstraint> leftLineWidth;
    std::shared_ptr<platform::Label> titleLbl;
    std::shared_ptr<platform::LayoutConstraint> topLineHeight;    // one device pixel
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight; // one device pixel

    void prepareForReuse() override;
    void layoutSubviews() override;
    std::string className() const override { return "HotNewsCell"; }

private:
    HotNewsCell();
    void awakeFromNib();
    // The layout resource's own look: the header row.
    void applyLayoutDefaults();
    std::shared_ptr<platform::View> m_leftLine;
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
