// The last row of the search history ("CleanHistoryCell", reuse identifier "cleanHistoryCell"),
// 45 points high: a button that asks the delegate to clear the history. A tap beside the button
// does nothing.
#pragma once

#include "News/CleanSearchHistoryDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class CleanHistoryCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "cleanHistoryCell";
    static constexpr double rowHeight = 45;
    static std::shared_ptr<CleanHistoryCell> loadFromNib();

    std::shared_ptr<platform::Button> cleanBtn;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight; // one device pixel
    std::weak_ptr<CleanSearchHistoryDelegate> delegate;

    void layoutSubviews() override;
    std::string className() const override { return "CleanHistoryCell"; }

private:
    CleanHistoryCell();
    void awakeFromNib();
    void doClean();
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
