// What the search-bar row of a news list asks of its list: open the search.
#pragma once

namespace veltrox {

class SearchBarCellDelegate {
public:
    virtual ~SearchBarCellDelegate() = default;
    virtual void doSearch() {}
};

} // namespace veltrox
