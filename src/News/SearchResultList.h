// The news search's results list: its rows come from the results of the keyword shown, each drawn
// in the news row template of its template code's number with the keyword's characters painted red
// (never greyed as read), an item whose type's number is 9 in the advert row. Text posts are cut
// for good at 200 characters and grow by their picture once it has arrived. A tap hands the item
// to `open`.
#pragma once

#include "Model/NewsInfo.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class NewsCell;

class SearchResultList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static constexpr double kEstimate = 60;

    // `width` tells the width the rows are laid out for.
    static std::shared_ptr<SearchResultList> create(std::function<double()> width,
                                                    std::function<void(const NewsInfo&)> open);
    // Registers the rows' cells with `table` and becomes its data source and delegate.
    void attach(const std::shared_ptr<platform::TableView>& table);

    const std::vector<NewsInfo>& items() const { return m_items; }
    // A first page: its items replace the results and the known picture heights are forgotten.
    void replace(std::vector<NewsInfo> items);
    // A next page: its items follow the results.
    void append(const std::vector<NewsInfo>& items);
    // The keyword whose characters the rows drawn from now on paint.
    void setKey(std::string key) { m_key = std::move(key); }

    // `text` with `keyword`'s characters painted red.
    static platform::AttributedString getAttTitleWithTitle(const std::string& text,
                                                           const std::string& keyword);
    // Counts a view of an advert (nothing for the empty id).
    static void updateStatisticsWithAdvId(const std::string& advId);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    SearchResultList() = default;
    std::shared_ptr<platform::TableViewCell> getNewsCellWithTableView(platform::TableView& table,
                                                                      platform::IndexPath path);
    std::shared_ptr<platform::TableViewCell> getAdCellWithTableView(platform::TableView& table,
                                                                    platform::IndexPath path);
    void textPostRow(NewsCell& cell, NewsInfo& item, double width);
    void textPostImageArrived(const std::string& newsId, double imageHeight);

    std::vector<NewsInfo> m_items;
    std::string m_key;
    // Heights of text-post pictures that have arrived, by item id.
    std::map<std::string, double> m_textPostImageHeights;
    std::function<double()> m_width;
    std::function<void(const NewsInfo&)> m_open;
    std::weak_ptr<platform::TableView> m_table;
    std::weak_ptr<SearchResultList> m_self;
};

} // namespace veltrox
