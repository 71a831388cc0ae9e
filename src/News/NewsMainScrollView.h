// The news tab's page container: a horizontal paging strip with one page per channel, a news table
// or, for a channel with an address, a web view (under a loading spinner until it has loaded). A web
// page loads when it is first made current (the first page at once), not before.
// When a swipe comes to rest it moves the bar's selection and makes the page current through its
// delegate; an animated scroll started by the bar makes the page current only.
#pragma once

#include "Model/ColumnInfo.h"
#include "News/NewsMainScrollViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/Forward.h"
#include "platform/web/WebViewDelegate.h"

#include <map>
#include <string>
#include <vector>

namespace veltrox {

class NewsMainScrollView : public platform::ScrollView,
                           public platform::ScrollViewDelegate,
                           public platform::WebViewDelegate {
public:
    static std::shared_ptr<NewsMainScrollView> create(platform::Rect frame = {});

    // Page i of channel i: a TableView or a WebView.
    std::vector<std::shared_ptr<platform::View>> mainViewArray;
    std::weak_ptr<NewsMainScrollViewDelegate> newsMainDelegate;

    // Empties the container: no pages, paging on, no bouncing, content as wide as the container.
    void initView();
    // One page per channel.
    void initWithViews(const std::vector<ColumnInfo>& columns);
    // Makes the page under the current offset current (the delegate's updateNews), loading its web
    // page the first time.
    void loadData();
    // The page index of the current offset.
    int32_t currentPage() const;
    std::shared_ptr<platform::TableView> tableAt(size_t page) const;

    void scrollViewDidEndDragging_willDecelerate(platform::ScrollView&, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override;
    void webViewDidStartLoad(platform::WebView&) override {}
    void webViewDidFinishLoad(platform::WebView& page) override;
    void webView_didFailLoadWithError(platform::WebView& page, const platform::Error&) override;

    std::string className() const override { return "NewsMainScrollView"; }

protected:
    explicit NewsMainScrollView(platform::Rect frame);

private:
    void adjustTopScrollViewButton(platform::ScrollView& scrollView);
    void removeSpinner(platform::WebView& page);
    // Loads the web page at `page` unless it has been loaded.
    void openWebPage(int32_t page);
    std::map<const platform::View*, std::shared_ptr<platform::LoadingSpinner>> m_spinners;
    std::map<const platform::View*, std::string>
        m_unopened; // web pages not yet made current, with their addresses
};

} // namespace veltrox
