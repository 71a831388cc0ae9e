/*
 * Keeps the channel pages side by side in one strip and turns scroll offsets into page indexes.
 * initView has to empty the strip before initWithViews fills it, because the latter appends its
 * pages and places them from offset 0. When scrolling comes to rest, the offset gives the page, a
 * web page still waiting there starts loading, and the delegate is told the index. Two maps keyed
 * by view address hold the spinners and the addresses not yet loaded.
 */
#include "News/NewsMainScrollView.h"

#include "Common/Views/ScreenKit.h"

#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebView.h"

#include <cmath>

namespace veltrox {

std::shared_ptr<NewsMainScrollView> NewsMainScrollView::create(platform::Rect frame) {
    return std::shared_ptr<NewsMainScrollView>(new NewsMainScrollView(frame));
}

NewsMainScrollView::NewsMainScrollView(platform::Rect frame) : ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setAccessibilityIdentifier("newsMainScrollView");
}

void NewsMainScrollView::initView() {
    // Walks a copy, since removing a view changes the container's own list during the loop.
    for (auto& view : std::vector(subviews()))
        view->removeFromSuperview();
    // Both maps are keyed by raw view address, so they must be emptied along with the pages: a new
    // view could be created at an old one's address and inherit its entry.
    m_spinners.clear();
    m_unopened.clear();
    setPagingEnabled(true);
    setBounces(false);
    setDelegate(self<NewsMainScrollView>());
    mainViewArray.clear();
    setContentOffset({0, 0});
    setContentSize({bounds().width(), 0});
}

void NewsMainScrollView::initWithViews(const std::vector<ColumnInfo>& columns) {
    double w = bounds().width(), h = bounds().height();
    for (size_t i = 0; i < columns.size(); ++i) {
        platform::Rect frame{double(i) * w, 0, w, h};
        std::shared_ptr<platform::View> page;
        if (!columns[i].url.empty()) {
            auto web = platform::WebView::create(frame);
            web->setDelegate(self<NewsMainScrollView>());
            auto spinner = platform::LoadingSpinner::create("");
            page = web;
            addSubview(page);
            spinner->showInView(web);
            m_spinners[web.get()] = spinner;
            // Only the page shown first loads now; another waits, under its spinner, until the
            // passenger moves to it, so that the web engine starts only for a page asked for.
            if (i == 0)
                web->loadRequest(platform::WebRequest::withURL(columns[i].url));
            else
                m_unopened[web.get()] = columns[i].url;
        } else {
            auto table = platform::TableView::create(frame);
            table->setShowsVerticalScrollIndicator(false);
            table->setShowsHorizontalScrollIndicator(false);
            table->setContentInset({-44, 0, 0, 0});
            table->setBackgroundColor(ScreenKit::pageBackground());
            table->setAccessibilityIdentifier("newsTable" + std::to_string(i));
            page = table;
            addSubview(page);
        }
        mainViewArray.push_back(page);
    }
    setContentSize({w * double(columns.size()), 0});
}

void NewsMainScrollView::loadData() {
    openWebPage(currentPage());
    if (auto d = newsMainDelegate.lock()) d->updateNews(currentPage());
}

// The next page counts as current once the offset is 1/n of a width past the page before it, n
// being the number of pages. With a width of 320 and 4 pages, offset 320 gives floor(240 / 320) +
// 1 = 1 and offset 400 gives floor(320 / 320) + 1 = 2. Without a width or pages the answer is 0,
// so callers must still check that the page exists.
int32_t NewsMainScrollView::currentPage() const {
    double w = bounds().width();
    double n = double(mainViewArray.size());
    if (w <= 0 || n <= 0) return 0;
    return int32_t(std::floor((contentOffset().x - w / n) / w) + 1);
}

std::shared_ptr<platform::TableView> NewsMainScrollView::tableAt(size_t page) const {
    return page < mainViewArray.size() ? std::dynamic_pointer_cast<platform::TableView>(mainViewArray[page])
                                       : nullptr;
}

void NewsMainScrollView::openWebPage(int32_t page) {
    if (page < 0 || size_t(page) >= mainViewArray.size()) return;
    auto found = m_unopened.find(mainViewArray[size_t(page)].get());
    if (found == m_unopened.end()) return;
    auto web = std::dynamic_pointer_cast<platform::WebView>(mainViewArray[size_t(page)]);
    // The address is moved out first because erasing the entry destroys it. With the entry erased,
    // coming back to the page does not load it again.
    std::string url = std::move(found->second);
    m_unopened.erase(found);
    if (web) web->loadRequest(platform::WebRequest::withURL(url));
}

// The bar's tags are page indexes plus 100: at a width of 320, offset 640 gives tag 102.
// Truncating names the page under the left edge, which is the page shown once the strip is at
// rest.
void NewsMainScrollView::adjustTopScrollViewButton(platform::ScrollView& scrollView) {
    double w = scrollView.bounds().width();
    if (w <= 0) return;
    if (auto d = newsMainDelegate.lock())
        d->updateTopView(int32_t(std::trunc(scrollView.contentOffset().x / w)) + 100);
}

void NewsMainScrollView::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrollView,
                                                                 bool decelerate) {
    // A finger lifted right on a page does not decelerate: the swipe has come to rest there.
    if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void NewsMainScrollView::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // The bar's selection is reported before the page, so the delegate can move it before
    // updateNews arrives.
    adjustTopScrollViewButton(scrollView);
    loadData();
}

void NewsMainScrollView::scrollViewDidEndScrollingAnimation(platform::ScrollView&) {
    loadData();
}

void NewsMainScrollView::removeSpinner(platform::WebView& page) {
    // A web view can finish loading more than once, for instance after a link is followed; later
    // calls find no spinner and return.
    auto found = m_spinners.find(&page);
    if (found == m_spinners.end()) return;
    found->second->dismiss();
    m_spinners.erase(found);
}

void NewsMainScrollView::webViewDidFinishLoad(platform::WebView& page) {
    removeSpinner(page);
}

void NewsMainScrollView::webView_didFailLoadWithError(platform::WebView& page, const platform::Error&) {
    removeSpinner(page);
}

} // namespace veltrox
