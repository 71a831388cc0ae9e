// A special topic ("specialController"): an optional header image, an optional summary and the
// topic's items (articles, galleries, nested topics and advert rows) in the news row templates,
// loaded page by page. The opener sets `newsId` and pushes the page.
//
// Row map: the image row (when the latest reply has an image address), then the summary row (when
// it has a summary), then one row per loaded item. A row's height is that of the cell configured
// for it, so measuring a row configures it: each measurement repeats the read-mark lookup and, for
// an advert row, one step of the app-wide creative rotation it shares with the news tab.
//
// Each request carries its kind (first page or next page) and the list it extends, so a reply
// always ends its own spinner: a next page that arrives after a pull has started is appended (or
// dropped once the pull's first page has replaced the list) and ends the footer. Back cancels every
// pending request of the content server; the swipe pops without.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/NewsInfo.h"
#include "Model/ShareInfo.h"
#include "Model/SpecialList.h"
#include "News/NewsRow.h"
#include "WiFi/PageLinkRecipient.h"

#include "platform/foundation/Error.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsCell;

class SpecialController : public PushedScreen,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public PageLinkRecipient {
public:
    static std::shared_ptr<SpecialController> create();

    std::string newsId;
    void setLinkedContentId(const std::string& id) override { newsId = id; }
    std::shared_ptr<platform::TableView> tableView;
    std::vector<NewsInfo> newsInfoList;
    // What each advert row showed last: jump address, advert id and share record, by item id.
    std::map<std::string, std::string> adJumpURL;
    std::map<std::string, std::string> advId;

    void loadNews(const std::string& topicId, const std::string& lastId);
    void headerRereshing();
    void footerRereshing();
    static bool isRead(const std::string& newsId);
    void doBack() override;
    static void setExtraCellLineHidden(platform::TableView& table);
    // Number of header rows (image, summary) of the latest reply.
    int headerRows() const;

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

protected:
    SpecialController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::optional<SpecialList> specialList;
    std::map<std::string, ShareInfo> adShare;
    bool isHeaderRereshing = false;
    int resolution_width = 0;
    enum class Load { FirstPage, NextPage };
    struct Request {
        Load kind = Load::FirstPage;
        uint64_t listVersion = 0; // the list a next page extends
    };

    enum class WidthClass { Narrow, Standard, Wide }; // below, at and above 750 pixels

    void listLoaded(const Request& request, const SpecialList& reply);
    void listFailed(const Request& request, const platform::Error& error);
    void endRefreshing(Load kind);
    void openItem(const NewsInfo& item);
    WidthClass widthClass() const;
    std::shared_ptr<platform::TableViewCell> imageRow(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> summaryRow();
    std::shared_ptr<platform::TableViewCell> advertRow(platform::TableView& table, const NewsInfo& item);
    std::shared_ptr<platform::TableViewCell> newsRow(platform::TableView& table, const NewsInfo& item);
    void textPostRow(NewsCell& cell, const NewsInfo& item);

    uint64_t m_listVersion = 0; // counts the first pages that replaced the list
};

} // namespace veltrox
