// The frame of the shop's paged goods lists (the flash sale, the lottery goods and the user's
// entries): a table of `GoodsInfoCell` rows 122.5 points high under a pull-to-refresh header and a
// load-more footer, and the empty-list view in its middle that moves with the pull.
//
// The list loads when it appears, on every appearance until one load has succeeded
// (`refreshMark` 1); after that only a pull reloads it. A subclass asks for its pages in
// headerRefreshData and footerRefreshData, and applies a reply with pageDidLoad or pageDidFail.
// The table carries the id the subclass names, the empty-list view that id with "Empty" after it.
#pragma once

#include "Common/Views/Paging.h"
#include "Common/Views/PushedScreen.h"
#include "Model/ShopPage.h"

#include "platform/foundation/Error.h"
#include "platform/ui/TableView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class NoDataView;

class GoodsPagesController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
public:
    static constexpr const char* kNoMore = "亲~您已看完全部内容";

protected:
    GoodsPagesController() = default;
    // The pull-to-refresh header's action: asks for the first page.
    virtual void headerRefreshData() = 0;
    // The load-more footer's action: asks for the page after the last row, or says there is none.
    virtual void footerRefreshData() = 0;
    // Builds the table (of id `listId`) and the empty-list view (with `emptyText`) under the title
    // `title`.
    void buildList(const std::string& title, const std::string& emptyText, const std::string& listId);
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // A page arrived: the list (already replaced or extended by the caller) is `empty` or not.
    void pageDidLoad(bool empty);
    // The reply to `ask`: fills `rows` (whose cursor is the member `cursor`) by the paging rule, keeps its
    // "haveNext" and shows the list; a reply the rule drops only stops the spinners.
    template <typename Row>
    void pageDidLoad(std::vector<Row>& rows, const Paging::Ask& ask, const ShopPage<Row>& page,
                     std::string Row::*cursor) {
        if (!paging.apply(rows, ask, page.list, cursor)) return stopRefreshing();
        haveNext = page.haveNext;
        pageDidLoad(rows.empty());
    }
    void pageDidFail(const platform::Error& error);
    // No further page: the end toast `text`, and the footer stops without asking.
    void noMorePages(const char* text = kNoMore);
    void stopRefreshing();
    // "已有N人参与" with the integer reading of `joinPeople`.
    static std::string joinText(const std::string& joinPeople);

    std::shared_ptr<platform::TableView> myTableView;
    std::shared_ptr<NoDataView> nodataView;
    std::string haveNext;
    int64_t refreshMark = 0; // 1 once a load has succeeded
    // The pages asked of the list.
    Paging paging;

private:
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;

    std::string m_emptyText;
};

} // namespace veltrox
