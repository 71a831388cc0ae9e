// A special topic ("specialController"): an optional header image, an optional summary and the
// topic's items (articles, galleries, nested topics and advert rows) in the news row templates,
// loaded page by page. The opener sets `newsId` and pushes the page.
//
// The rows and what each reply changes are SpecialTopicList's. A row's height is that of the cell
// configured for it, so measuring a row configures it: each measurement repeats the read-mark
// lookup and, for an advert row, one step of the app-wide creative rotation it shares with the
// news tab. A reply always ends its own spinner. Back cancels every pending request of the content
// server; the swipe pops without.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/NewsInfo.h"
#include "Model/SpecialList.h"
#include "News/NewsRow.h"
#include "News/SpecialTopicList.h"
#include "WiFi/PageLinkRecipient.h"

#include "platform/foundation/Error.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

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

    // Inputs
    std::string newsId;

    // Whether the item `newsId` carries the read mark of the logged-in user.
    static bool isRead(const std::string& newsId);

protected:
    SpecialController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    using Ask = SpecialTopicList::Ask;
    using Load = SpecialTopicList::Load;
    enum class WidthClass { Narrow, Standard, Wide }; // below, at and above 750 pixels

    // ---- PageLinkRecipient: a link to a topic opens this page through it.
    void setLinkedContentId(const std::string& id) override { newsId = id; }

    void loadNews(const Ask& ask);
    void headerRereshing();
    void footerRereshing();
    void doBack() override;
    void listLoaded(const Ask& ask, const SpecialList& reply);
    void listFailed(const Ask& ask, const platform::Error& error);
    void endRefreshing(Load kind);
    void openItem(const NewsInfo& item);
    WidthClass widthClass() const;

    // ---- Table
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    std::shared_ptr<platform::TableViewCell> imageRow(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> summaryRow();
    std::shared_ptr<platform::TableViewCell> advertRow(platform::TableView& table, const NewsInfo& item);
    std::shared_ptr<platform::TableViewCell> newsRow(platform::TableView& table, const NewsInfo& item);
    void textPostRow(NewsCell& cell, const NewsInfo& item);

    std::shared_ptr<platform::TableView> tableView;
    SpecialTopicList m_list;
    int resolution_width = 0;
};

} // namespace veltrox
