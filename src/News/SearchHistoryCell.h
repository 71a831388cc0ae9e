// A keyword row of the search history ("SearchHistoryCell", reuse identifier "searchHistoryCell"),
// 45 points high: the keyword and a remove button that asks the delegate to remove row `rowIndex`.
#pragma once

#include "News/RemoveSearchKeyDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class SearchHistoryCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "searchHistoryCell";
    static constexpr double rowHeight = 45;
    static std::shared_ptr<SearchHistoryCell> loadFromNib();

    std::shared_ptr<platform::Label> keyLbl;
    std::shared_ptr<platform::Button> removeBtn;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight; // one device pixel
    int rowIndex = 0;
    std::weak_ptr<RemoveSearchKeyDelegate> delegate;

    void layoutSubviews() override;
    std::string className() const override { return "SearchHistoryCell"; }

private:
    SearchHistoryCell();
    void awakeFromNib();
    void doRemove();
    std::shared_ptr<platform::View> m_bottomLine;
};

} // namespace veltrox
