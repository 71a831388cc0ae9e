/*
 * Runs the news search page: keyword field, history, hot news and results. A keyword, typed or
 * picked from the history, goes through startSearch() to the session, which returns an Ask; send()
 * requests it and hands the same Ask back with the answer. The session then decides whether the
 * answer is dropped, replaces the list, extends it or ends it, and the page only shows that
 * decision. The footer's further pages take the same way. Every answer that is not dropped ends in
 * endSearching(), which also fades the history out and files the keyword.
 */
#include "News/NewsSearchController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/AlertView.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"
#include "Model/SearchListReply.h"
#include "News/NewsOpener.h"
#include "News/SearchKeyRule.h"
#include "Service/CmsService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace veltrox {

namespace {

constexpr double kTopBar = ScreenKit::kNavigationBar; // the search bar stands where the navigation bar would
constexpr double kGap = 15;                           // between the history and the hot news
constexpr double kFade = 0.3;
constexpr double kTipsSide = 100;
const platform::Color kBoxBorder = platform::Color::rgb(200, 200, 200);
const platform::Color kLine = platform::Color::rgb(230, 230, 230);

} // namespace

std::shared_ptr<NewsSearchController> NewsSearchController::create() {
    return std::shared_ptr<NewsSearchController>(new NewsSearchController());
}

// ---- Loading and layout -----------------------------------------------------------------------------

void NewsSearchController::viewDidLoad() {
    auto me = self<NewsSearchController>();
    enableSwipeBack();
    // The page owns the result list, and the list keeps this function; a strong pointer in it
    // would make the page keep itself alive.
    std::weak_ptr<NewsSearchController> weak = me;
    m_results = SearchResultList::create(
        [weak] {
            // A width of 0 stands for a page that has gone.
            auto page = weak.lock();
            return page ? page->view()->bounds().width() : 0.0;
        },
        platform::bindWeak(me, &NewsSearchController::pushToViewControllWithNewsInfo));
    m_history =
        SearchHistoryList::create(me, me, platform::bindWeak(me, &NewsSearchController::searchHistoryKey));
    m_hot =
        HotNewsList::create(platform::bindWeak(me, &NewsSearchController::pushToViewControllWithNewsInfo));
    // Has to come before the lines below: the delegate, the footer and the three attach() calls
    // use views and constraints made here.
    buildViews();
    keysField->setDelegate(me);

    // On a screen 480 points high the picture moves up by 20, and the hot news placed under it
    // moves up as well.
    if (platform::Screen::main().bounds().height() == 480) tipsImgToTop->setConstant(10);

    newsTableView->setRefreshFooter(platform::RefreshFooter::create(
        me, platform::bindWeak(me, &NewsSearchController::footerRefreshData)));
    ListTable::hideExtraCellLines(*newsTableView);
    m_results->attach(newsTableView);
    m_history->attach(keysTableView);
    m_hot->attach(hotNewsTableView);

    // The history is read from the store and can show right away, while the hot news needs a
    // request. Its height depends on the number of hot items too, so hotNewsLoaded() works it out
    // again.
    showHistotyKeys();
    showHotNews();
}

std::shared_ptr<platform::TableView> NewsSearchController::makeList(const char* id, double estimate,
                                                                    bool results) {
    auto list = platform::TableView::create();
    list->setAccessibilityIdentifier(id);
    list->setEstimatedRowHeight(estimate);
    // Results are parted by lines as in the news tab; the history and hot rows draw their own.
    if (!results) {
        // These two lists are given a height for their rows and stand still;
        // setKeysTableViewHeight() turns scrolling on for a history that does not fit.
        list->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        list->setScrollEnabled(false);
    }
    return list;
}

void NewsSearchController::buildViews() {
    auto root = view();
    root->setBackgroundColor(platform::Color::white());
    double pixel = ScreenKit::hairline();
    keysTableViewHeight = platform::LayoutConstraint::create("keysTableViewHeight", 0);
    // Room for the full kHotRows items and one row height more. hotNewsLoaded() only ever makes it
    // smaller, when fewer items come.
    hotNewsTableHeight =
        platform::LayoutConstraint::create("hotNewsTableHeight", kListRowHeight * (kHotRows + 1));
    topSpLineHeight = platform::LayoutConstraint::create("topSpLineHeight", pixel);
    tipsImgToTop = platform::LayoutConstraint::create("tipsImgToTop", 30);
    for (auto& constraint : {keysTableViewHeight, hotNewsTableHeight, topSpLineHeight, tipsImgToTop})
        root->addConstraint(constraint);

    searchView = platform::View::create();
    searchView->setCornerRadius(6);
    searchView->setBorderWidth(pixel);
    searchView->setBorderColor(kBoxBorder);
    keysField = platform::TextField::create();
    keysField->setFont(platform::Font::systemFont(14));
    keysField->setReturnKeyType(platform::ReturnKeyType::Search);
    keysField->setAccessibilityIdentifier("searchKeyField");
    keyTips = platform::Label::create({}, "搜索感兴趣的资讯");
    keyTips->setFont(platform::Font::systemFont(14));
    keyTips->setTextColor(platform::Color::rgb(170, 170, 170));
    // The hint lies over the field, as it is added after it, and must let taps through to it.
    keyTips->setUserInteractionEnabled(false);
    searchView->addSubview(keysField);
    searchView->addSubview(keyTips);

    cancelBtn = platform::Button::create();
    cancelBtn->setTitle("取消");
    cancelBtn->setTitleFont(platform::Font::systemFont(15));
    cancelBtn->setTitleColor(ScreenKit::green());
    cancelBtn->addTarget(self<NewsSearchController>(), platform::ControlEvent::TouchUpInside,
                         &NewsSearchController::doCancel);
    topSpLine = platform::View::create();
    topSpLine->setBackgroundColor(kLine);

    // Before anything was searched: a picture that invites a search, not the empty result's.
    tipsImage = platform::ImageView::create({}, platform::Image::named("search_tips"));
    tipsImage->setAccessibilityIdentifier("searchTips");
    tipsImage->setHidden(true);
    auto noData = NoDataView::loadFromNib();
    if (auto tips = noData->tipsLbl.lock()) tips->setText("没有找到相关资讯");
    noDataTips = noData;
    noDataTips->setAccessibilityIdentifier("noResults");
    noDataTips->setHidden(true);

    newsTableView = makeList("newsTableView", SearchResultList::kEstimate, true);
    newsTableView->setHidden(true);
    keysTableView = makeList("keysTableView", kListRowHeight, false);
    keysTableView->setHidden(true);
    hotNewsTableView = makeList("hotNewsTableView", kListRowHeight, false);
    hotNewsTableView->setHidden(true);

    endEditingBtn = platform::Button::create();
    endEditingBtn->setAccessibilityIdentifier("endEditingBtn");
    endEditingBtn->setHidden(true);
    endEditingBtn->addTarget(self<NewsSearchController>(), platform::ControlEvent::TouchUpInside,
                             &NewsSearchController::endEdit);

    // Back to front: the hot news under the results, the dismiss button under the history.
    for (const std::shared_ptr<platform::View>& part :
         {std::static_pointer_cast<platform::View>(tipsImage),
          std::static_pointer_cast<platform::View>(hotNewsTableView),
          std::static_pointer_cast<platform::View>(newsTableView), noDataTips,
          std::static_pointer_cast<platform::View>(endEditingBtn),
          std::static_pointer_cast<platform::View>(keysTableView), searchView,
          std::static_pointer_cast<platform::View>(cancelBtn), topSpLine})
        root->addSubview(part);
}

// Sets every frame by hand and uses the constraints as stores for numbers, so a changed constant
// shows in these frames only when this runs again. That is why methods that show or hide the
// history ask for a new layout.
void NewsSearchController::viewDidLayoutSubviews() {
    double width = view()->bounds().width();
    double height = view()->bounds().height();
    searchView->setFrame({10, 27, width - 70, 30});
    keysField->setFrame({8, 0, width - 86, 30});
    keyTips->setFrame({8, 0, width - 86, 30});
    cancelBtn->setFrame({width - 56, 20, 50, 44});
    topSpLine->setFrame({0, kTopBar, width, topSpLineHeight->constant()});

    double top = kTopBar + topSpLineHeight->constant();
    double below = height - top;
    endEditingBtn->setFrame({0, top, width, below});
    newsTableView->setFrame({0, top, width, below});
    noDataTips->setFrame({(width - noDataTips->frame().width()) / 2, top + 40, noDataTips->frame().width(),
                          noDataTips->frame().height()});
    keysTableView->setFrame({0, top, width, keysTableViewHeight->constant()});
    tipsImage->setFrame({(width - kTipsSide) / 2, top + tipsImgToTop->constant(), kTipsSide, kTipsSide});
    // The hot news goes under whatever is visible above it: the history, else the tips picture,
    // else the top line. With the picture 30 below the top, it ends at top + 130 and the hot news
    // starts at top + 145.
    double hotTop = top;
    if (!keysTableView->isHidden())
        hotTop += keysTableViewHeight->constant();
    else if (!tipsImage->isHidden())
        hotTop = tipsImage->frame().maxY();
    hotNewsTableView->setFrame({0, hotTop + kGap, width, hotNewsTableHeight->constant()});
}

void NewsSearchController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    // Observes only while the page is on screen, so that the keyboard of a page pushed over this
    // one does not change its lists; viewWillDisappear() is the counterpart.
    registeKeyboardNotifications();
}

void NewsSearchController::viewWillDisappear(bool animated) {
    unregisteKeyboardNotification();
    PushedScreen::viewWillDisappear(animated);
}

// ---- Keyboard ---------------------------------------------------------------------------------------

void NewsSearchController::registeKeyboardNotifications() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = self<NewsSearchController>();
    unregisteKeyboardNotification(); // a second appearance must not observe twice
    center.addObserver(me, platform::KeyboardWillShowNotification, &NewsSearchController::keyboardWasShown);
    center.addObserver(me, platform::KeyboardWillHideNotification,
                       &NewsSearchController::keyboardWillBeHidden);
}

void NewsSearchController::unregisteKeyboardNotification() {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<const void> owner = weak_from_this();
    center.removeObserver(owner, platform::KeyboardWillShowNotification);
    center.removeObserver(owner, platform::KeyboardWillHideNotification);
}

void NewsSearchController::keyboardWasShown() {
    endEditingBtn->setHidden(false);
    keyTips->setHidden(true);
    // With results on screen the field is emptied for a new keyword. The old one is not lost:
    // keyboardWillBeHidden() puts it back from the session if nothing is typed.
    if (!m_results->items().empty()) keysField->setText("");
    // The height is brought up to date before the list shows, since the number of keys may have
    // changed while it was hidden.
    setKeysTableViewHeight();
    keysTableView->setHidden(false);
    view()->setNeedsLayout();
}

void NewsSearchController::keyboardWillBeHidden() {
    endEditingBtn->setHidden(true);
    // A field left empty gets the last searched keyword back, or the hint if there was none. Text
    // typed but not searched stays as it is.
    if (keysField->text().empty()) {
        if (!m_session.key().empty())
            keysField->setText(m_session.key());
        else
            keyTips->setHidden(false);
    }
    // Nothing searched yet: the history stays.
    if (newsTableView->isHidden() && noDataTips->isHidden()) return;
    hideKeysTableView();
}

void NewsSearchController::endEdit() {
    view()->endEditing(true);
}

void NewsSearchController::doCancel() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// ---- Keyword field ----------------------------------------------------------------------------------

bool NewsSearchController::textField_shouldChangeCharactersInRange_replacementString(
    platform::TextField& field, platform::TextRange range, const std::string& typed) {
    // The rule can answer with a whole new text, which is set here; the returned flag tells the
    // field whether to apply the typed change itself.
    auto edit = SearchKeyRule::vetEdit(field.text(), range, typed);
    if (edit.replacement) field.setText(*edit.replacement);
    return edit.accepted;
}

bool NewsSearchController::textFieldShouldReturn(platform::TextField&) {
    endEdit();
    // One search at a time: while an answer is awaited, Return sends nothing.
    if (m_session.searching()) {
        // The keyword typed is not searched: the field shows the one whose answer is on its way.
        keysField->setText(m_session.key());
        // Hint and keyword share the same place, so the hint shows only when the keyword is empty.
        keyTips->setHidden(!m_session.key().empty());
        showSearching();
        return true;
    }
    send(startSearch(SearchKeyRule::cutKey(keysField->text())));
    return true;
}

void NewsSearchController::showSearching() {
    WiFiUtil::showMessage("正在搜索中...");
    endEdit();
}

// ---- Searching --------------------------------------------------------------------------------------

NewsSearchSession::Ask NewsSearchController::startSearch(std::string keyword) {
    auto ask = m_session.search(std::move(keyword));
    // The key is read from the ask because keyword was moved from in the line above and no longer
    // has a dependable value.
    m_results->setKey(ask.key);
    return ask;
}

void NewsSearchController::send(const NewsSearchSession::Ask& ask) {
    // Only a first page covers the screen; a further page has the footer's own indicator.
    // endSearching() takes the overlay away by the same test, so the two must stay in step.
    if (ask.firstPage()) showBusy(BusyOverlay::kLoadingEllipsis);
    auto me = self<NewsSearchController>();
    // Both callbacks carry their own copy of the ask, so that a late answer is judged by the
    // request it belongs to and not by the keyword current when it arrives.
    CmsService::getSearchList(
        {{"key", ask.key}, {"start", ask.start}},
        platform::bindWeak(me, [ask](NewsSearchController& page,
                                     const SearchListReply& reply) { page.searchLoaded(ask, reply); }),
        platform::bindWeak(me, [ask](NewsSearchController& page, const platform::Error& error) {
            page.searchFailed(ask, error);
        }));
}

void NewsSearchController::footerRefreshData() {
    const auto& shown = m_results->items();
    NewsSearchSession::Ask ask;
    // The last item shown marks where the next page starts. An empty list passes an empty id, as
    // back() must not be called on it. The session fills in ask for the Asked case, the one that
    // uses it.
    switch (m_session.more(!shown.empty(), shown.empty() ? "" : shown.back().newsId, ask)) {
    case NewsSearchSession::More::Ended:
        WiFiUtil::showMessage("亲~您已看完全部内容");
        // No request goes out in this case or the next, so no answer would stop the footer; it has
        // to be stopped here. After Asked, endSearching() does it.
        newsTableView->refreshFooter()->endRefreshing();
        break;
    case NewsSearchSession::More::Stale:
        newsTableView->refreshFooter()->endRefreshing();
        break;
    case NewsSearchSession::More::Asked:
        send(ask);
        break;
    }
}

void NewsSearchController::searchLoaded(const NewsSearchSession::Ask& ask, const SearchListReply& reply) {
    const auto& found = reply.newsList;
    // The session learns whether the answer is empty and chooses the case from that and the ask. A
    // dropped answer returns before endSearching(), so it leaves the overlay, the footer and the
    // history alone.
    switch (m_session.replied(ask, found.empty())) {
    case NewsSearchSession::Change::Dropped:
        return; // an older keyword's answer
    case NewsSearchSession::Change::Replace:
        m_results->replace(found);
        newsTableView->setHidden(false);
        noDataTips->setHidden(true);
        newsTableView->reloadData();
        // Comes after reloadData(), when the table knows the new rows, and needs at least one of
        // them: Replace has to mean a non-empty answer, an empty first page being NoResults.
        newsTableView->scrollToRowAtIndexPath({0, 0}, platform::TableViewScrollPosition::Top, true);
        break;
    case NewsSearchSession::Change::NoResults:
        showNoNews();
        break;
    case NewsSearchSession::Change::Append:
        m_results->append(found);
        newsTableView->reloadData();
        break;
    case NewsSearchSession::Change::End:
        WiFiUtil::showMessage("亲~您已看完全部内容");
        break;
    }
    endSearching(ask.firstPage());
}

void NewsSearchController::searchFailed(const NewsSearchSession::Ask& ask, const platform::Error& error) {
    // The session hears of the failure first; for an outdated ask the user sees no message and the
    // screen stays as it is.
    if (m_session.failed(ask) == NewsSearchSession::Change::Dropped) return;
    WiFiUtil::showMessage(error.description);
    endSearching(ask.firstPage());
    showNoNews();
}

void NewsSearchController::endSearching(bool firstPage) {
    // The footer is stopped only if it is running, as a first page comes here too.
    if (auto footer = newsTableView->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
    if (firstPage) hideBusy();
    // More than hiding: the end of the fade files the session's keyword, so a search that found
    // nothing or failed enters the history as well.
    hideKeysTableView();
}

// Leaves the empty-result picture as the only content below the search bar; the other four views
// are hidden together because they would share its space.
void NewsSearchController::showNoNews() {
    noDataTips->setHidden(false);
    tipsImage->setHidden(true);
    newsTableView->setHidden(true);
    hotNewsTableView->setHidden(true);
    keysTableView->setHidden(true);
}

void NewsSearchController::showHotNews() {
    CmsService::getHotNewsListSuccess(
        platform::bindWeak(self<NewsSearchController>(), &NewsSearchController::hotNewsLoaded),
        platform::bindWeak(self<NewsSearchController>(),
                           [](NewsSearchController&, const platform::Error& error) {
                               WiFiUtil::showMessage(error.description);
                           }));
}

void NewsSearchController::hotNewsLoaded(const SearchListReply& reply) {
    m_hot->items = reply.newsList;
    if (m_hot->items.empty()) {
        hotNewsTableView->setHidden(true);
        return;
    }
    // n items get n + 1 row heights, so 2 items take 3. With kHotRows items or more, the height
    // set in buildViews() stays.
    if (m_hot->items.size() < kHotRows)
        hotNewsTableHeight->setConstant(kListRowHeight * double(m_hot->items.size() + 1));
    hotNewsTableView->setHidden(false);
    hotNewsTableView->reloadData();
    // The room left for the history depends on the hot items just stored, so this must follow the
    // assignment to items.
    setKeysTableViewHeight();
}

// ---- History ----------------------------------------------------------------------------------------

void NewsSearchController::showHistotyKeys() {
    m_history->history = SearchHistory::stored();
    if (!m_history->history.empty()) {
        // The height is set before the list is shown, so that the layout requested by
        // showHistoryOrTips() already uses it.
        setKeysTableViewHeight();
        showHistoryOrTips(true);
        keysTableView->reloadData();
    } else {
        showHistoryOrTips(false);
    }
}

// Keeps history and tips picture exclusive: one of them shows, never both. The layout is renewed
// because the hot news hangs under whichever is visible.
void NewsSearchController::showHistoryOrTips(bool history) {
    keysTableView->setHidden(!history);
    tipsImage->setHidden(history);
    view()->setNeedsLayout();
}

void NewsSearchController::hideKeysTableView() {
    platform::AnimationOptions fade;
    fade.duration = kFade;
    // The list keeps its running animations: they hold it weakly.
    std::weak_ptr<platform::TableView> list = keysTableView;
    std::weak_ptr<NewsSearchController> weak = self<NewsSearchController>();
    // A copy for the case that the page is gone when the fade ends. If it still exists, the
    // session's key at that moment is filed instead, which may be a newer one.
    std::string keyword = m_session.key();
    platform::View::animate(
        fade,
        [list] {
            if (auto keys = list.lock()) keys->setAlpha(0);
        },
        [weak, keyword](bool) {
            auto page = weak.lock();
            if (!page) {
                // The keyword is filed even when the page has gone meanwhile.
                SearchHistory::fileStored(keyword);
                return;
            }
            page->saveKey(page->m_session.key());
            // Hidden first and then made opaque again: the other way round the list would flash
            // up, and without the reset it would stay invisible the next time it is shown.
            page->keysTableView->setHidden(true);
            page->keysTableView->setAlpha(1);
            // Filing the keyword may have changed the number of rows.
            page->setKeysTableViewHeight();
            page->view()->setNeedsLayout();
        });
}

// Updates the rows but not the height of the list; the caller has to follow with
// setKeysTableViewHeight().
void NewsSearchController::saveKey(const std::string& keyword) {
    m_history->history.file(keyword);
    keysTableView->reloadData();
}

void NewsSearchController::removeKeyWithIndex(int index) {
    auto& history = m_history->history;
    // An index outside the history is ignored, a negative one included.
    if (index < 0 || size_t(index) >= history.keys().size()) return;
    history.removeAt(size_t(index));
    if (!history.empty())
        keysTableView->reloadData();
    else
        showHistoryOrTips(false);
    setKeysTableViewHeight();
}

void NewsSearchController::cleanHistory() {
    endEdit();
    // Nothing is cleared yet: the page becomes the alert's delegate, and the clearing is in
    // alertConfirm().
    if (auto alert = AlertView::showAlertView()) alert->delegate = self<NewsSearchController>();
}

void NewsSearchController::alertConfirm() {
    // The list's height keeps its old value here, which does no harm while it is hidden;
    // keyboardWasShown() sets it to 0 before the list shows again.
    m_history->history.clear();
    showHistoryOrTips(false);
    keysTableView->reloadData();
    keysField->setText("");
}

// To be called after each change to the number of history keys or hot items, since both go into
// the height, along with the height of the screen. The same result decides whether the list
// scrolls. An empty history is settled beforehand with height 0.
void NewsSearchController::setKeysTableViewHeight() {
    size_t keys = m_history->history.keys().size();
    if (keys == 0) {
        keysTableViewHeight->setConstant(0);
        return;
    }
    auto list =
        SearchHistory::listHeight(keys, m_hot->items.size(), platform::Screen::main().bounds().height());
    keysTableViewHeight->setConstant(list.height);
    keysTableView->setScrollEnabled(list.scrolls);
    keysTableView->setShowsVerticalScrollIndicator(list.scrolls);
}

void NewsSearchController::searchHistoryKey(size_t index) {
    endEdit();
    if (m_session.searching()) {
        showSearching();
        return;
    }
    // The index is not checked, so it must be that of an existing key. startSearch() takes the key
    // by value, so filing it later, which may change the history, cannot affect the running
    // search.
    auto ask = startSearch(m_history->history.keys()[index]);
    keysField->setText(ask.key);
    keyTips->setHidden(true);
    // With an earlier result on screen the history goes at once. In a first search it stays until
    // the answer comes and endSearching() hides it. The new search has to be started before this,
    // as the fade copies the session's key.
    if (!noDataTips->isHidden() || !newsTableView->isHidden()) hideKeysTableView();
    send(ask);
}

// ---- Opening ----------------------------------------------------------------------------------------

void NewsSearchController::pushToViewControllWithNewsInfo(const NewsInfo& info) {
    const std::string& id = info.newsId;
    // The kind decides three things below: whether the item is marked read, whether it opens at
    // all and which id goes into its favourite data.
    NewsKind kind = newsKindOfNumber(info.type);
    // An advert result opens its page without a read mark, under its advert's descriptor; a gallery
    // without an id has nothing to show and is not opened.
    if (kind != NewsKind::Advert) updateNewsReadWithNewsId(id);
    if (kind == NewsKind::Gallery && id.empty()) return;
    // An advert goes by its first advert id, or an empty one if it has none, and without share
    // data; any other item by its news id and share list.
    FavorInfo favor = kind == NewsKind::Advert
                          ? NewsOpener::pageFavor(info.advId.empty() ? "" : info.advId[0], {})
                          : NewsOpener::pageFavor(id, info.shareList);
    // The first address is used, and an item without addresses passes an empty string, since index
    // 0 of an empty list must not be read.
    NewsOpener::open(navigationController(), kind, id, info.urlList.empty() ? std::string() : info.urlList[0],
                     favor);
}

void NewsSearchController::updateNewsReadWithNewsId(const std::string& newsId) {
    NewsOpener::markRead(newsId);
}

} // namespace veltrox
