#include "News/NewsSearchController.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/AlertView.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/NewsKind.h"
#include "Model/SearchListReply.h"
#include "News/CleanHistoryCell.h"
#include "News/HotNewsCell.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsOpener.h"
#include "News/NewsRow.h"
#include "News/SearchHistoryCell.h"
#include "News/SearchKeyRule.h"
#include "Service/CmsService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

#include <cmath>

namespace veltrox {

namespace {

using Template = NewsRow::Template;

constexpr const char* kHistoryKey = DefaultsKey::searchHistory;
constexpr double kTopBar = ScreenKit::kNavigationBar; // the search bar stands where the navigation bar would
constexpr double kGap = 15;                           // between the history and the hot news
constexpr double kResultEstimate = 60;
constexpr double kFade = 0.3;
constexpr double kTipsSide = 100;
const platform::Color kBoxBorder = platform::Color::rgb(200, 200, 200);
const platform::Color kLine = platform::Color::rgb(230, 230, 230);

// A result's template by the numeric value of its code: "01" is template 1, "7" and "" template 0.
Template templateOfResult(const NewsInfo& item) {
    return NewsRow::templateOf(std::to_string(platform::Text::intValue(item.newsTemplate)));
}

bool isAdvert(const NewsInfo& item) {
    return newsKindOfNumber(item.type) == NewsKind::Advert;
}

std::optional<std::vector<std::string>> readHistory() {
    auto stored = platform::UserDefaults::standard().arrayForKey(kHistoryKey);
    if (!stored) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& value : *stored)
        if (const std::string* text = value.string()) keys.push_back(*text);
    return keys;
}

void writeHistory(const std::vector<std::string>& keys) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(kHistoryKey, platform::PlistValue::Array(keys.begin(), keys.end()));
    Defaults::store(defaults);
}

} // namespace

std::shared_ptr<NewsSearchController> NewsSearchController::create() {
    return std::shared_ptr<NewsSearchController>(new NewsSearchController());
}

// ---- Loading and layout -----------------------------------------------------------------------------

void NewsSearchController::viewDidLoad() {
    auto me = self<NewsSearchController>();
    enableSwipeBack();
    buildViews();
    keysField->setDelegate(me);

    if (platform::Screen::main().bounds().height() == 480) tipsImgToTop->setConstant(10);

    newsTableView->setRefreshFooter(platform::RefreshFooter::create(
        me, platform::bindWeak(me, &NewsSearchController::footerRefreshData)));
    ListTable::hideExtraCellLines(*newsTableView);
    for (int kind = 1; kind <= 6; ++kind)
        newsTableView->registerCell(NewsRow::reuseIdentifier(Template(kind)), NewsCell::nib(Template(kind)));
    newsTableView->registerCell(NewsAdCell::reuseIdentifier, [] { return NewsAdCell::create(); });
    keysTableView->registerCell(SearchHistoryCell::reuseIdentifier,
                                [] { return SearchHistoryCell::loadFromNib(); });
    keysTableView->registerCell(CleanHistoryCell::reuseIdentifier,
                                [] { return CleanHistoryCell::loadFromNib(); });
    hotNewsTableView->registerCell(HotNewsCell::reuseIdentifier, [] { return HotNewsCell::loadFromNib(); });

    showHistotyKeys();
    showHotNews();
}

std::shared_ptr<platform::TableView> NewsSearchController::makeList(ListTag tag, double estimate) {
    auto list = platform::TableView::create();
    list->setTag(tag);
    list->setAccessibilityIdentifier(tag == kNewsList   ? "newsTableView"
                                     : tag == kKeysList ? "keysTableView"
                                                        : "hotNewsTableView");
    list->setEstimatedRowHeight(estimate);
    list->setDataSource(self<NewsSearchController>());
    list->setDelegate(self<NewsSearchController>());
    // Results are parted by lines as in the news tab; the history and hot rows draw their own.
    if (tag != kNewsList) {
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
    tipsImage->setHidden(true);
    auto noData = NoDataView::loadFromNib();
    if (auto tips = noData->tipsLbl.lock()) tips->setText("没有找到相关资讯");
    noDataTips = noData;
    noDataTips->setHidden(true);

    newsTableView = makeList(kNewsList, kResultEstimate);
    newsTableView->setHidden(true);
    keysTableView = makeList(kKeysList, kListRowHeight);
    keysTableView->setHidden(true);
    hotNewsTableView = makeList(kHotNewsList, kListRowHeight);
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
    double hotTop = top;
    if (!keysTableView->isHidden())
        hotTop += keysTableViewHeight->constant();
    else if (!tipsImage->isHidden())
        hotTop = tipsImage->frame().maxY();
    hotNewsTableView->setFrame({0, hotTop + kGap, width, hotNewsTableHeight->constant()});
}

void NewsSearchController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    registeKeyboardNotifications();
}

void NewsSearchController::viewWillDisappear(bool animated) {
    unregisteKeyboardNotification();
    PushedScreen::viewWillDisappear(animated);
}

double NewsSearchController::listWidth() {
    return view()->bounds().width();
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
    if (!newsInfoList.empty()) keysField->setText("");
    setKeysTableViewHeight();
    keysTableView->setHidden(false);
    view()->setNeedsLayout();
}

void NewsSearchController::keyboardWillBeHidden() {
    endEditingBtn->setHidden(true);
    if (keysField->text().empty()) {
        if (!key.empty())
            keysField->setText(key);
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
    auto edit = SearchKeyRule::vetEdit(field.text(), range, typed);
    if (edit.replacement) field.setText(*edit.replacement);
    return edit.accepted;
}

bool NewsSearchController::textFieldShouldReturn(platform::TextField&) {
    endEdit();
    if (isSearching) {
        showSearching();
        return true;
    }
    key = SearchKeyRule::cutKey(keysField->text());
    getSearchListWithKeys(key, "");
    return true;
}

void NewsSearchController::showSearching() {
    WiFiUtil::showMessage("正在搜索中...");
    endEdit();
}

// ---- Searching --------------------------------------------------------------------------------------

void NewsSearchController::getSearchListWithKeys(const std::string& keys, const std::string& start) {
    bool firstPage = start.empty();
    if (firstPage) {
        searchGeneration.open();
        showBusy(BusyOverlay::kLoadingEllipsis);
    }
    isSearching = true;
    auto me = self<NewsSearchController>();
    uint64_t generation = searchGeneration.current();
    CmsService::getSearchList(
        {{"key", keys}, {"start", start}},
        platform::bindWeak(me,
                           [generation, firstPage](NewsSearchController& page, const SearchListReply& reply) {
                               page.searchLoaded(generation, firstPage, reply);
                           }),
        platform::bindWeak(me,
                           [generation, firstPage](NewsSearchController& page, const platform::Error& error) {
                               page.searchFailed(generation, firstPage, error);
                           }));
}

void NewsSearchController::footerRefreshData() {
    // With nothing loaded there is no last item to go on from: the list has ended.
    if (newsInfoList.empty()) {
        WiFiUtil::showMessage("亲~您已看完全部内容");
        newsTableView->refreshFooter()->endRefreshing();
        return;
    }
    // The results shown belong to an older keyword while a new search runs: no page follows them.
    if (!searchGeneration.isCurrent(listGeneration)) {
        newsTableView->refreshFooter()->endRefreshing();
        return;
    }
    getSearchListWithKeys(key, newsInfoList.back().newsId);
}

void NewsSearchController::searchLoaded(uint64_t generation, bool firstPage, const SearchListReply& reply) {
    if (!searchGeneration.isCurrent(generation)) return; // an older keyword's answer
    const auto& found = reply.newsList;
    if (firstPage && !found.empty()) {
        newsInfoList = found;
        listGeneration = generation;
        textPostImageHeights.clear();
        newsTableView->setHidden(false);
        noDataTips->setHidden(true);
        newsTableView->reloadData();
        newsTableView->scrollToRowAtIndexPath({0, 0}, platform::TableViewScrollPosition::Top, true);
    } else if (firstPage) {
        showNoNews();
    } else if (!found.empty()) {
        newsInfoList.insert(newsInfoList.end(), found.begin(), found.end());
        newsTableView->reloadData();
    } else {
        WiFiUtil::showMessage("亲~您已看完全部内容");
    }
    endSearching(firstPage);
}

void NewsSearchController::searchFailed(uint64_t generation, bool firstPage, const platform::Error& error) {
    if (!searchGeneration.isCurrent(generation)) return;
    WiFiUtil::showMessage(error.description);
    endSearching(firstPage);
    showNoNews();
}

void NewsSearchController::endSearching(bool firstPage) {
    if (auto footer = newsTableView->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
    if (firstPage) hideBusy();
    hideKeysTableView();
    isSearching = false;
}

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
    hotNewsList = reply.newsList;
    if (hotNewsList.empty()) {
        hotNewsTableView->setHidden(true);
        return;
    }
    if (hotNewsList.size() < kHotRows)
        hotNewsTableHeight->setConstant(kListRowHeight * double(hotNewsList.size() + 1));
    hotNewsTableView->setHidden(false);
    hotNewsTableView->reloadData();
    setKeysTableViewHeight();
}

// ---- History ----------------------------------------------------------------------------------------

void NewsSearchController::showHistotyKeys() {
    historyKeyList = readHistory().value_or(std::vector<std::string>{});
    if (!historyKeyList->empty()) {
        setKeysTableViewHeight();
        showHistoryOrTips(true);
        keysTableView->reloadData();
    } else {
        showHistoryOrTips(false);
    }
}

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
    std::string keyword = key;
    platform::View::animate(
        fade,
        [list] {
            if (auto keys = list.lock()) keys->setAlpha(0);
        },
        [weak, keyword](bool) {
            auto page = weak.lock();
            if (!page) {
                // The keyword is filed even when the page has gone meanwhile.
                writeHistory(
                    SearchKeyRule::historyWith(readHistory().value_or(std::vector<std::string>{}), keyword));
                return;
            }
            page->saveKey(page->key);
            page->keysTableView->setHidden(true);
            page->keysTableView->setAlpha(1);
            page->setKeysTableViewHeight();
            page->view()->setNeedsLayout();
        });
}

void NewsSearchController::saveKey(const std::string& keyword) {
    historyKeyList = SearchKeyRule::historyWith(historyKeyList.value_or(std::vector<std::string>{}), keyword);
    storeHistory();
    keysTableView->reloadData();
}

void NewsSearchController::storeHistory() {
    writeHistory(historyKeyList.value_or(std::vector<std::string>{}));
}

void NewsSearchController::removeKeyWithIndex(int index) {
    if (!historyKeyList || index < 0 || size_t(index) >= historyKeyList->size()) return;
    historyKeyList->erase(historyKeyList->begin() + index);
    storeHistory();
    if (!historyKeyList->empty()) {
        keysTableView->reloadData();
    } else {
        historyKeyList.reset();
        showHistoryOrTips(false);
    }
    setKeysTableViewHeight();
}

void NewsSearchController::cleanHistory() {
    endEdit();
    if (auto alert = AlertView::showAlertView()) alert->delegate = self<NewsSearchController>();
}

void NewsSearchController::alertConfirm() {
    historyKeyList.reset();
    showHistoryOrTips(false);
    keysTableView->reloadData();
    keysField->setText("");
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObject(kHistoryKey);
    Defaults::store(defaults);
}

void NewsSearchController::setKeysTableViewHeight() {
    size_t keys = historyKeyList ? historyKeyList->size() : 0;
    if (keys == 0) {
        keysTableViewHeight->setConstant(0);
        return;
    }
    double wanted = kListRowHeight * double(keys + 1);
    // The room counts every hot item, also those the hot list does not show.
    double room = platform::Screen::main().bounds().height() - kGap -
                  kListRowHeight * double(hotNewsList.size() + 1) - kTopBar;
    bool fits = room >= wanted;
    keysTableViewHeight->setConstant(fits ? wanted : room - 8);
    keysTableView->setScrollEnabled(!fits);
    keysTableView->setShowsVerticalScrollIndicator(!fits);
}

void NewsSearchController::searchHistoryKey(size_t index) {
    endEdit();
    if (isSearching) {
        showSearching();
        return;
    }
    key = (*historyKeyList)[index];
    keysField->setText(key);
    keyTips->setHidden(true);
    if (!noDataTips->isHidden() || !newsTableView->isHidden()) hideKeysTableView();
    getSearchListWithKeys(key, "");
}

// ---- Lists ------------------------------------------------------------------------------------------

int NewsSearchController::tableView_numberOfRowsInSection(platform::TableView& table, int) {
    switch (table.tag()) {
    case kNewsList:
        return int(newsInfoList.size());
    case kKeysList: {
        size_t keys = historyKeyList ? historyKeyList->size() : 0;
        return keys == 0 ? 0 : int(keys) + 1;
    }
    default:
        return hotNewsList.empty() ? 0 : int(std::min(hotNewsList.size(), kHotRows)) + 1;
    }
}

std::shared_ptr<platform::TableViewCell>
NewsSearchController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t row = size_t(path.row);
    if (table.tag() == kNewsList) {
        if (row >= newsInfoList.size()) return platform::TableViewCell::create();
        return isAdvert(newsInfoList[row]) ? getAdCellWithTableView(table, path)
                                           : getNewsCellWithTableView(table, path);
    }
    if (table.tag() == kKeysList) {
        size_t keys = historyKeyList ? historyKeyList->size() : 0;
        if (row < keys) {
            auto cell = std::dynamic_pointer_cast<SearchHistoryCell>(
                table.dequeueReusableCellWithIdentifier(SearchHistoryCell::reuseIdentifier));
            if (!cell) return platform::TableViewCell::create();
            cell->keyLbl->setText((*historyKeyList)[row]);
            cell->rowIndex = path.row;
            cell->delegate = self<NewsSearchController>();
            return cell;
        }
        auto cell = std::dynamic_pointer_cast<CleanHistoryCell>(
            table.dequeueReusableCellWithIdentifier(CleanHistoryCell::reuseIdentifier));
        if (!cell) return platform::TableViewCell::create();
        cell->delegate = self<NewsSearchController>();
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<HotNewsCell>(
        table.dequeueReusableCellWithIdentifier(HotNewsCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    if (row == 0 || row > hotNewsList.size()) {
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        return cell; // the header row, as laid out
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    cell->leftLineWidth->setConstant(0);
    cell->topLine->setHidden(true);
    cell->titleLbl->setText(hotNewsList[row - 1].title);
    cell->titleLbl->setFont(platform::Font::thinSystemFont(15));
    cell->setNeedsLayout();
    return cell;
}

double NewsSearchController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    if (table.tag() != kNewsList) return kListRowHeight;
    if (size_t(path.row) >= newsInfoList.size()) return 0;
    NewsInfo& item = newsInfoList[size_t(path.row)];
    double width = listWidth();
    if (isAdvert(item)) return NewsRow::advertHeight(width);
    auto kind = templateOfResult(item);
    if (kind != Template::Cell6) return NewsRow::height(kind, item, width);
    NewsRow::cutTextPost(item.content);
    auto picture = textPostImageHeights.find(item.newsId);
    return NewsRow::height(kind, item, width, picture == textPostImageHeights.end() ? 0 : picture->second);
}

void NewsSearchController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    size_t row = size_t(path.row);
    switch (table.tag()) {
    case kNewsList:
        if (row < newsInfoList.size()) pushToViewControllWithNewsInfo(NewsInfo(newsInfoList[row]));
        break;
    case kKeysList:
        if (historyKeyList && row < historyKeyList->size()) searchHistoryKey(row);
        break;
    default:
        if (row >= 1 && row <= hotNewsList.size())
            pushToViewControllWithNewsInfo(NewsInfo(hotNewsList[row - 1]));
        break;
    }
}

// ---- Result rows ------------------------------------------------------------------------------------

platform::AttributedString NewsSearchController::getAttTitleWithTitle(const std::string& text,
                                                                      const std::string& keyword) {
    return SearchKeyRule::painted(text, keyword);
}

std::shared_ptr<platform::TableViewCell>
NewsSearchController::getNewsCellWithTableView(platform::TableView& table, platform::IndexPath path) {
    NewsInfo& item = newsInfoList[size_t(path.row)];
    auto kind = templateOfResult(item);
    auto cell = std::dynamic_pointer_cast<NewsCell>(
        table.dequeueReusableCellWithIdentifier(NewsRow::reuseIdentifier(kind)));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    cell->read = false; // results are painted, never greyed
    NewsRow::applyTag(*cell->newsTag, item.label);
    cell->author->setText(item.author);
    if (kind == Template::Cell6) {
        textPostRow(*cell, item, listWidth());
        return cell;
    }
    cell->title->setTextColor(NewsRow::titleColor(false));
    cell->title->setAttributedText(getAttTitleWithTitle(item.title, key));
    cell->content->setText(kind == Template::Cell5 ? std::string() : item.content);
    cell->loadPictures(item.imgList);
    cell->setNeedsLayout();
    return cell;
}

void NewsSearchController::textPostRow(NewsCell& cell, NewsInfo& item, double width) {
    NewsRow::cutTextPost(item.content); // the cut text stays in the item
    cell.content->setNumberOfLines(0);
    cell.content->setAttributedText(getAttTitleWithTitle(item.content, key));
    cell.newsTagWidth->setConstant(
        item.label.empty() ? 0 : 11.0 * double(platform::Text::utf16Length(item.label)) + 4);
    if (item.imgList.empty()) {
        cell.imgHeight->setConstant(0);
        cell.imgToContent->setConstant(0);
        cell.image->setHidden(true);
        cell.setNeedsLayout();
        return;
    }
    auto known = textPostImageHeights.find(item.newsId);
    cell.image->setHidden(false);
    cell.imgToContent->setConstant(NewsRow::kMargin);
    cell.imgHeight->setConstant(known == textPostImageHeights.end() ? 0 : known->second);
    std::string newsId = item.newsId;
    auto shown = std::weak_ptr<NewsCell>(std::static_pointer_cast<NewsCell>(cell.shared_from_this()));
    platform::RemoteImageViews::setImage(
        cell.image, item.imgList[0], nullptr,
        platform::bindWeak(
            self<NewsSearchController>(),
            [newsId, width, shown](NewsSearchController& page,
                                   const platform::Result<std::shared_ptr<platform::Image>>& image) {
                auto row = shown.lock();
                // A picture for an item the cell no longer shows is not applied.
                if (!row || row->shownId != newsId || !image.ok() || !image.value()) return;
                auto size = image.value()->size();
                if (size.width <= 0) return;
                double height = (width - 16) * size.height / size.width;
                row->imgHeight->setConstant(height);
                row->setNeedsLayout();
                page.textPostImageArrived(newsId, height);
            }));
    cell.setNeedsLayout();
}

void NewsSearchController::textPostImageArrived(const std::string& newsId, double imageHeight) {
    auto known = textPostImageHeights.find(newsId);
    if (known != textPostImageHeights.end() && std::abs(known->second - imageHeight) < 0.5) return;
    textPostImageHeights[newsId] = imageHeight;
    for (size_t i = 0; i < newsInfoList.size(); ++i) {
        if (newsInfoList[i].newsId != newsId) continue;
        platform::IndexPath path{0, int(i)};
        // Drawn again at its new height once the current drawing is over.
        platform::RunLoop::main().performAfter(
            0, self<NewsSearchController>(), [path](NewsSearchController& page) {
                if (size_t(path.row) < page.newsInfoList.size())
                    page.newsTableView->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
            });
        return;
    }
}

std::shared_ptr<platform::TableViewCell>
NewsSearchController::getAdCellWithTableView(platform::TableView& table, platform::IndexPath path) {
    const NewsInfo& item = newsInfoList[size_t(path.row)];
    auto cell = std::dynamic_pointer_cast<NewsAdCell>(
        table.dequeueReusableCellWithIdentifier(NewsAdCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    cell->shownId = item.newsId;
    cell->creative = item.imgList.empty() ? -1 : 0;
    if (!item.imgList.empty()) platform::RemoteImageViews::setImage(cell->image, item.imgList[0]);
    // Every building of the row counts a view of its first creative.
    if (!item.advId.empty()) updateStatisticsWithAdvId(item.advId[0]);
    return cell;
}

// ---- Opening ----------------------------------------------------------------------------------------

void NewsSearchController::pushToViewControllWithNewsInfo(const NewsInfo& info) {
    const std::string& id = info.newsId;
    NewsKind kind = newsKindOfNumber(info.type);
    // An advert result opens its page without a read mark, under its advert's descriptor; a gallery
    // without an id has nothing to show and is not opened.
    if (kind != NewsKind::Advert) updateNewsReadWithNewsId(id);
    if (kind == NewsKind::Gallery && id.empty()) return;
    FavorInfo favor = kind == NewsKind::Advert
                          ? NewsOpener::pageFavor(info.advId.empty() ? "" : info.advId[0], {})
                          : NewsOpener::pageFavor(id, info.shareList);
    NewsOpener::open(navigationController(), kind, id, info.urlList.empty() ? std::string() : info.urlList[0],
                     favor);
}

void NewsSearchController::updateNewsReadWithNewsId(const std::string& newsId) {
    NewsOpener::markRead(newsId);
}

void NewsSearchController::updateStatisticsWithAdvId(const std::string& advId) {
    if (!advId.empty()) SQLiteUtil::countStatistic("advView", advId);
}

} // namespace veltrox
