// What the news tab's tests stand on, held by each fixture as a member: the app under test (peer,
// virtual time, storyboard "Main"); once start() has run, the fixture account logged on, the
// first-run guide already seen and the account's channels answered without the web-page channel (no
// web view in these tests); and helpers to show the tab and reach its pages, lists and rows.
#pragma once

#include "tests/apphelp/AppUnderTest.h"

#include "News/NewsController.h"
#include "News/NewsMainScrollView.h"
#include "News/NewsTopScrollView.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {

// A whole item of a news list as the server sends it: an article of `newsTemplate` with `title`,
// `content` and `author`, no tag, no address and no pictures; a test sets what else it needs.
nlohmann::json newsItem(const std::string& id, const std::string& newsTemplate, const std::string& title,
                        const std::string& content, const std::string& author);

class NewsRig {
public:
    NewsRig() = default;
    NewsRig(const NewsRig&) = delete;
    NewsRig& operator=(const NewsRig&) = delete;

    // Logs the fixture account on and scripts the channels; fails the test otherwise.
    void start();

    // Answers every request of a channel's list with `items` and no carousel.
    void scriptChannel(const nlohmann::json& items);
    // Shows the tab in a key window and waits until page 0's first page has arrived.
    std::shared_ptr<NewsController> showNews();
    // The pages and the channel bar as found on screen (the last time the tab showed).
    std::shared_ptr<NewsMainScrollView> pages() const;
    std::shared_ptr<NewsTopScrollView> bar() const;
    // The pages as the container holds them, left to right: a news table or a web page each.
    std::vector<std::shared_ptr<platform::View>> pageViews() const;
    std::shared_ptr<platform::TableView> table(size_t page) const;
    // The cell of item row `row` on page 0, scrolled to `position` in the table and laid out.
    std::shared_ptr<platform::TableViewCell>
    shownRow(int row,
             platform::TableViewScrollPosition position = platform::TableViewScrollPosition::Top) const;
    // The channel bar's buttons on screen, left to right, and the one that reads `name`.
    std::vector<std::shared_ptr<platform::Button>> channelButtons() const;
    std::shared_ptr<platform::Button> channelButton(const std::string& name) const;
    // The line under the selected channel, as the screen shows it.
    static std::shared_ptr<platform::View> underline();
    // The creative the advert row at `row` shows, as the screen lists it: its place among the
    // advert's pictures, -1 when it shows none, -2 when the screen lists no advert row there.
    static int shownCreative(const platform::IndexPath& row);
    // The items of page `page` as its table reads them (the table's data source); a failure when
    // the page shows no news list.
    TitleList& list(size_t page) const;
    // The name of the channel the bar shows selected ("" when none, names joined by "|" when more).
    std::string selectedChannel() const;
    // Waits until `tid` reached the peer `count` times, then until the replies have been handled.
    bool waitForLists(size_t count);
    // Drags the page container to `page` and lets it come to rest.
    void swipeTo(size_t page);
    // A user's pull that refreshes page `page`: while the page's search row is scrolled away, a pull
    // only brings the row into view (and the page settles there); the next pull refreshes.
    ::testing::AssertionResult pullToRefresh(size_t page);
    // The requests of the news list, as their bodies ({"id", "start", "updateTime"}).
    std::vector<nlohmann::json> listRequests() const;
    // Rows of the statistics table with that name, as (type id, count).
    std::vector<std::pair<std::string, std::string>> counted(const std::string& name) const;
    // The virtual clock's repeating timers of `interval` seconds, as seconds until each fires next.
    static std::vector<double> repeatingTimers(double interval);

    AppUnderTest app;
    std::shared_ptr<NewsController> news;

private:
    mutable std::shared_ptr<NewsMainScrollView> m_pages;
    mutable std::shared_ptr<NewsTopScrollView> m_bar;
};

} // namespace veltrox::test
