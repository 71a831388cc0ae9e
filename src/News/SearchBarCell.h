// The search-bar row at the top of a news list ("SearchBarCell", reuse identifier
// "searchBarCell", 44 points): a rounded search box whose tap asks the delegate to open the search.
#pragma once

#include "News/SearchBarCellDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class SearchBarCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "searchBarCell";
    static constexpr double height = 44;
    static std::shared_ptr<SearchBarCell> create();

    std::weak_ptr<platform::View> searchView;
    std::weak_ptr<SearchBarCellDelegate> delegate;

    // The search box's action.
    void search();

    void layoutSubviews() override;
    std::string className() const override { return "SearchBarCell"; }

protected:
    SearchBarCell();
    void awakeFromNib();

private:
    std::shared_ptr<platform::Button> m_box;
};

} // namespace veltrox
