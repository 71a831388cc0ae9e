// The news search ("newsSearchController"), pushed by the news tab's search bar. The user types a
// keyword (at most 40 UTF-16 units, SearchKeyRule), searches the content server page by page and
// reads the results in the news row templates with the keyword's characters painted red. The last
// four keywords are kept in the user default "searchHistory" and offered while the keyboard is
// up; hot news is fetched once when the page opens and its first five items are listed.
//
// Three lists share the page as data source and delegate, told apart by their tags: the results
// (0), the history (1) and hot news (2).
//
// Every request carries the generation of the search it belongs to: a new keyword starts a new
// generation, a next page continues the generation of the results shown, and a reply of any
// other generation is dropped, so a late page of an older keyword never mixes into the results.
// Paging ends at an empty page (the reply's count is not used), and a load-more with nothing
// loaded ends the list at once. `isSearching` keeps the return key and the history rows from
// starting a search while one is outstanding; load-more does not consult it. A first page covers
// the page with the busy overlay ("加载中...") until its reply or failure; a next page shows only
// the list's footer spinner.
#pragma once

#include "Common/Views/AlertViewDelegate.h"
#include "Common/Views/Generation.h"
#include "Common/Views/PushedScreen.h"
#include "Model/NewsInfo.h"
#include "News/CleanSearchHistoryDelegate.h"
#include "News/RemoveSearchKeyDelegate.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsCell;
struct SearchListReply;

class NewsSearchController : public PushedScreen,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public platform::TextFieldDelegate,
                             public RemoveSearchKeyDelegate,
                             public CleanSearchHistoryDelegate,
                             public AlertViewDelegate {
public:
    enum ListTag { kNewsList = 0, kKeysList = 1, kHotNewsList = 2 };
    static constexpr double kListRowHeight = 45;
    static constexpr size_t kHotRows = 5;

    static std::shared_ptr<NewsSearchController> create();

    std::string key; // the keyword of the last search started
    std::optional<std::vector<std::string>> historyKeyList;
    std::vector<NewsInfo> hotNewsList;
    std::vector<NewsInfo> newsInfoList;
    bool isSearching = false;

    std::shared_ptr<platform::TextField> keysField;
    std::shared_ptr<platform::ImageView> tipsImage;
    std::shared_ptr<platform::TableView> newsTableView;
    std::shared_ptr<platform::TableView> keysTableView;
    std::shared_ptr<platform::TableView> hotNewsTableView;
    std::shared_ptr<platform::View> noDataTips;
    std::shared_ptr<platform::Button> endEditingBtn;
    std::shared_ptr<platform::LayoutConstraint> keysTableViewHeight;
    std::shared_ptr<platform::LayoutConstraint> hotNewsTableHeight;

    // ---- Searching
    void getSearchListWithKeys(const std::string& keys, const std::string& start);
    void footerRefreshData();
    void showHistotyKeys();
    void showHotNews();

    // ---- History
    void saveKey(const std::string& keyword);
    void removeKeyWithIndex(int index) override;
    void cleanHistory() override;
    void alertConfirm() override;

    // ---- View states
    void setKeysTableViewHeight();
    void hideKeysTableView();
    void showNoNews();
    void showSearching();
    void endEdit();
    void doCancel();

    // ---- Rows and opening
    std::shared_ptr<platform::TableViewCell> getNewsCellWithTableView(platform::TableView& table,
                                                                      platform::IndexPath path);
    std::shared_ptr<platform::TableViewCell> getAdCellWithTableView(platform::TableView& table,
                                                                    platform::IndexPath path);
    static platform::AttributedString getAttTitleWithTitle(const std::string& text,
                                                           const std::string& keyword);
    void pushToViewControllWithNewsInfo(const NewsInfo& info);
    static void updateNewsReadWithNewsId(const std::string& newsId);
    static void updateStatisticsWithAdvId(const std::string& advId);

    // ---- Lists
    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    // ---- Keyword field
    bool textField_shouldChangeCharactersInRange_replacementString(platform::TextField&, platform::TextRange,
                                                                   const std::string&) override;
    bool textFieldShouldReturn(platform::TextField&) override;

protected:
    NewsSearchController() : PushedScreen(NavigationBar::Hidden) {}
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::Label> keyTips;
    std::shared_ptr<platform::View> searchView;
    std::shared_ptr<platform::Button> cancelBtn;
    std::shared_ptr<platform::LayoutConstraint> topSpLineHeight;
    std::shared_ptr<platform::LayoutConstraint> tipsImgToTop;
    void buildViews();
    std::shared_ptr<platform::TableView> makeList(ListTag tag, double estimate);
    void registeKeyboardNotifications();
    void unregisteKeyboardNotification();
    void keyboardWasShown();
    void keyboardWillBeHidden();
    void searchLoaded(uint64_t generation, bool firstPage, const SearchListReply& reply);
    void searchFailed(uint64_t generation, bool firstPage, const platform::Error& error);
    void hotNewsLoaded(const SearchListReply& reply);
    void endSearching(bool firstPage);
    void storeHistory();
    void showHistoryOrTips(bool history);
    void searchHistoryKey(size_t index);
    void textPostRow(NewsCell& cell, NewsInfo& item, double width);
    void textPostImageArrived(const std::string& newsId, double imageHeight);
    double listWidth();

    // The generation of the latest search started, and that of the results in newsInfoList.
    Generation searchGeneration;
    uint64_t listGeneration = 0;
    // Heights of text-post pictures that have arrived, by item id.
    std::map<std::string, double> textPostImageHeights;
    std::shared_ptr<platform::View> topSpLine;
};

} // namespace veltrox
