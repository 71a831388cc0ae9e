// The news search's hot news list: its rows come from the hot items, a header row and the first
// five items' titles. A tap on an item row hands the item to `open`.
#pragma once

#include "Model/NewsInfo.h"

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <vector>

namespace veltrox {

class HotNewsList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static constexpr size_t kHotRows = 5;
    static constexpr double kRowHeight = 45;

    static std::shared_ptr<HotNewsList> create(std::function<void(const NewsInfo&)> open);
    // Registers the rows' cells with `table` and becomes its data source and delegate.
    void attach(const std::shared_ptr<platform::TableView>& table);

    std::vector<NewsInfo> items;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    HotNewsList() = default;
    std::function<void(const NewsInfo&)> m_open;
    std::weak_ptr<HotNewsList> m_self;
};

} // namespace veltrox
