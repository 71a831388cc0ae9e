// The news search's history list: its rows come from a SearchHistory, a row per keyword (with a
// remove button that asks `removeDelegate`) and the clearing row (whose button asks
// `cleanDelegate`). A tap on a keyword row hands its index to `pick`.
#pragma once

#include "News/CleanSearchHistoryDelegate.h"
#include "News/RemoveSearchKeyDelegate.h"
#include "News/SearchHistory.h"

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>

namespace veltrox {

class SearchHistoryList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static std::shared_ptr<SearchHistoryList> create(std::weak_ptr<RemoveSearchKeyDelegate> removeDelegate,
                                                     std::weak_ptr<CleanSearchHistoryDelegate> cleanDelegate,
                                                     std::function<void(size_t)> pick);
    // Registers the rows' cells with `table` and becomes its data source and delegate.
    void attach(const std::shared_ptr<platform::TableView>& table);

    SearchHistory history;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    SearchHistoryList() = default;
    std::weak_ptr<RemoveSearchKeyDelegate> m_removeDelegate;
    std::weak_ptr<CleanSearchHistoryDelegate> m_cleanDelegate;
    std::function<void(size_t)> m_pick;
    std::weak_ptr<SearchHistoryList> m_self;
};

} // namespace veltrox
