// The news search ("newsSearchController"), pushed by the news tab's search bar. The user types a
// keyword (at most 40 UTF-16 units, SearchKeyRule), searches the content server page by page and
// reads the results in the news row templates with the keyword's characters painted red. The last
// four keywords are kept in the user default "searchHistory" and offered while the keyboard is
// up; hot news is fetched once when the page opens and its first five items are listed.
//
// Three lists each take their rows from a model of their own: the results (SearchResultList), the
// history (SearchHistoryList over SearchHistory) and hot news (HotNewsList); the page fills the
// models and tells the lists to draw again.
//
// What a search and its replies change is decided by NewsSearchSession (generations, load-more,
// the end of the list). `searching()` keeps the return key and the history rows from starting a
// search while a request is outstanding. A first page covers the page with the busy overlay
// ("加载中...") until its reply or failure; a next page shows only the list's footer spinner.
#pragma once

#include "Common/Views/AlertViewDelegate.h"
#include "Common/Views/PushedScreen.h"
#include "Model/NewsInfo.h"
#include "News/CleanSearchHistoryDelegate.h"
#include "News/HotNewsList.h"
#include "News/NewsSearchSession.h"
#include "News/RemoveSearchKeyDelegate.h"
#include "News/SearchHistoryList.h"
#include "News/SearchResultList.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veltrox {

struct SearchListReply;

class NewsSearchController : public PushedScreen,
                             public platform::TextFieldDelegate,
                             public RemoveSearchKeyDelegate,
                             public CleanSearchHistoryDelegate,
                             public AlertViewDelegate {
public:
    static std::shared_ptr<NewsSearchController> create();

protected:
    NewsSearchController() : PushedScreen(NavigationBar::Hidden) {}
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    static constexpr double kListRowHeight = 45;
    static constexpr size_t kHotRows = HotNewsList::kHotRows;

    // ---- Searching
    NewsSearchSession::Ask startSearch(std::string keyword);
    void send(const NewsSearchSession::Ask& ask);
    void footerRefreshData();
    void searchLoaded(const NewsSearchSession::Ask& ask, const SearchListReply& reply);
    void searchFailed(const NewsSearchSession::Ask& ask, const platform::Error& error);
    void endSearching(bool firstPage);
    void showHistotyKeys();
    void showHotNews();
    void hotNewsLoaded(const SearchListReply& reply);

    // ---- History
    void saveKey(const std::string& keyword);
    void removeKeyWithIndex(int index) override;
    void cleanHistory() override;
    void alertConfirm() override;
    void searchHistoryKey(size_t index);

    // ---- View states
    void buildViews();
    std::shared_ptr<platform::TableView> makeList(const char* id, double estimate, bool results);
    void setKeysTableViewHeight();
    void hideKeysTableView();
    void showHistoryOrTips(bool history);
    void showNoNews();
    void showSearching();
    void endEdit();
    void doCancel();

    // ---- Opening
    void pushToViewControllWithNewsInfo(const NewsInfo& info);
    static void updateNewsReadWithNewsId(const std::string& newsId);

    // ---- Keyword field and keyboard
    bool textField_shouldChangeCharactersInRange_replacementString(platform::TextField&, platform::TextRange,
                                                                   const std::string&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    void registeKeyboardNotifications();
    void unregisteKeyboardNotification();
    void keyboardWasShown();
    void keyboardWillBeHidden();

    NewsSearchSession m_session;
    std::shared_ptr<platform::TextField> keysField;
    std::shared_ptr<platform::Label> keyTips;
    std::shared_ptr<platform::View> searchView;
    std::shared_ptr<platform::Button> cancelBtn;
    std::shared_ptr<platform::ImageView> tipsImage;
    std::shared_ptr<platform::TableView> newsTableView;
    std::shared_ptr<platform::TableView> keysTableView;
    std::shared_ptr<platform::TableView> hotNewsTableView;
    std::shared_ptr<platform::View> noDataTips;
    std::shared_ptr<platform::Button> endEditingBtn;
    std::shared_ptr<platform::View> topSpLine;
    std::shared_ptr<platform::LayoutConstraint> keysTableViewHeight;
    std::shared_ptr<platform::LayoutConstraint> hotNewsTableHeight;
    std::shared_ptr<platform::LayoutConstraint> topSpLineHeight;
    std::shared_ptr<platform::LayoutConstraint> tipsImgToTop;
    // The lists' models and sources.
    std::shared_ptr<SearchResultList> m_results;
    std::shared_ptr<SearchHistoryList> m_history;
    std::shared_ptr<HotNewsList> m_hot;
};

} // namespace veltrox
