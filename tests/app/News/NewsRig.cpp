/*
 * Drives the news screen for tests: it scripts the peer's channel and list replies, shows the
 * screen, and reads back what the views, the peer and the local database hold. The app is started
 * and the lists scripted before the screen is shown, since showing it sends the first list
 * request. Views are looked up afresh at each call, and pages and channel buttons are ordered by
 * their horizontal position, so a page index counts from the left. Waiting goes by the number of
 * list requests since the start, followed by the loading state of the pages.
 */
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/NewsChannelList.h"
#include "News/SearchBarCell.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/web/WebView.h"

#include <algorithm>

#include <cstdio>
#include <sstream>

namespace veltrox::test {

// Fields a test does not choose are present but empty, apart from the type "0"; a test overwrites
// what it needs in the returned object, such as the label.
nlohmann::json newsItem(const std::string& id, const std::string& newsTemplate, const std::string& title,
                        const std::string& content, const std::string& author) {
    return {{"id", id},
            {"type", "0"},
            {"template", newsTemplate},
            {"title", title},
            {"content", content},
            {"author", author},
            {"label", ""},
            {"url", nlohmann::json::array()},
            {"img", nlohmann::json::array()},
            {"plan", ""},
            {"advId", nlohmann::json::array()},
            {"shareInfo", nlohmann::json::array()}};
}

void NewsRig::start() {
    app.start();
    platform::UserDefaults::standard().setString("first_start1", "1");
    nlohmann::json add = nlohmann::json::array();
    // Four channels, each with its id doubling as its number. The reply holds for repeated
    // requests too.
    for (auto [id, name] : {std::pair{"1", "头条"}, {"2", "地铁"}, {"3", "本地"}, {"4", "娱乐"}})
        add.push_back({{"id", id}, {"name", name}, {"number", id}, {"type", 2}, {"url", ""}, {"label", "0"}});
    app.peer.script("IF00021005",
                    peer::Script::body({{"add", add}, {"notAdd", nlohmann::json::array()}}).always());
}

// Whichever channel asks gets the same items. The count equals the number of items, so a list
// filled from this reply has no further page to offer.
void NewsRig::scriptChannel(const nlohmann::json& items) {
    app.peer.script("IF00041003", peer::Script::body({{"newsListCount", std::to_string(items.size())},
                                                      {"topList", nlohmann::json::array()},
                                                      {"newsList", items}})
                                      .always());
}

// A wait that fails is recorded without stopping, and the controller is returned all the same.
std::shared_ptr<NewsController> NewsRig::showNews() {
    news = NewsController::create();
    app.showInTab(news);
    EXPECT_TRUE(waitForLists(1));
    return news;
}

std::shared_ptr<NewsMainScrollView> NewsRig::pages() const {
    // The last container found is remembered, so it can still be reached while the screen shows
    // something else. Null only if none was ever found.
    if (auto shown = platform::Inspector::find<NewsMainScrollView>()) m_pages = shown;
    return m_pages;
}

std::shared_ptr<NewsTopScrollView> NewsRig::bar() const {
    if (auto shown = platform::Inspector::find<NewsTopScrollView>()) m_bar = shown;
    return m_bar;
}

// Tables and web views count as pages, other subviews do not. A web channel therefore keeps its
// place in the numbering.
std::vector<std::shared_ptr<platform::View>> NewsRig::pageViews() const {
    std::vector<std::shared_ptr<platform::View>> found;
    if (auto container = pages())
        for (auto& view : container->subviews())
            if (std::dynamic_pointer_cast<platform::TableView>(view) ||
                std::dynamic_pointer_cast<platform::WebView>(view))
                found.push_back(view);
    // The order of subviews need not be that of the pages, so they are sorted by x.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    return found;
}

// Null both for an index past the last page and for a page that is a web view.
std::shared_ptr<platform::TableView> NewsRig::table(size_t page) const {
    auto shown = pageViews();
    return page < shown.size() ? std::dynamic_pointer_cast<platform::TableView>(shown[page]) : nullptr;
}

std::shared_ptr<platform::TableViewCell> NewsRig::shownRow(int row,
                                                           platform::TableViewScrollPosition position) const {
    auto shown = table(0);
    if (!shown) return nullptr;
    // Rows are those of section 1 on the first page. Scrolling without animation and laying out at
    // once makes the cell exist before it is asked for.
    shown->scrollToRowAtIndexPath({1, row}, position, false);
    shown->layoutIfNeeded();
    return shown->cellForRowAtIndexPath({1, row});
}

std::vector<std::shared_ptr<platform::Button>> NewsRig::channelButtons() const {
    std::vector<std::shared_ptr<platform::Button>> found;
    auto channels = bar();
    if (!channels) return found;
    // Buttons are gathered from the whole screen, then narrowed to those inside the channel bar.
    for (auto& button : platform::Inspector::findAll<platform::Button>())
        if (button->isDescendantOfView(channels.get())) found.push_back(button);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    return found;
}

std::shared_ptr<platform::Button> NewsRig::channelButton(const std::string& name) const {
    for (auto& button : channelButtons())
        if (button->displayedText() == name) return button;
    return nullptr;
}

std::shared_ptr<platform::View> NewsRig::underline() {
    return platform::Inspector::findId("newsChannelUnderline");
}

// Gives the number after "creative " on the advert's line, -1 if the advert is listed without a
// creative, and -2 if the row has no advert line at all.
int NewsRig::shownCreative(const platform::IndexPath& row) {
    std::istringstream lines(platform::Inspector::screenText());
    const std::string advert = "advert " + row.toString();
    const std::string creative = advert + ": creative ";
    for (std::string line; std::getline(lines, line);) {
        if (line == advert) return -1;
        if (line.rfind(creative, 0) == 0) return std::stoi(line.substr(creative.size()));
    }
    return -2;
}

TitleList& NewsRig::list(size_t page) const {
    auto shown = table(page);
    if (auto channel = shown ? std::dynamic_pointer_cast<NewsChannelList>(shown->dataSource()) : nullptr)
        return channel->list();
    ADD_FAILURE() << "no news list on page " << page;
    static TitleList none;
    return none = TitleList{};
}

std::string NewsRig::selectedChannel() const {
    std::string selected;
    // Names are joined with "|", so two channels selected at once read as "头条|地铁" instead of
    // passing for one; no selection gives an empty string.
    for (auto& button : channelButtons())
        if (button->isSelected()) selected += (selected.empty() ? "" : "|") + button->displayedText();
    return selected;
}

// The count includes requests made earlier in the test, so waiting for one more means passing the
// previous total plus one.
bool NewsRig::waitForLists(size_t count) {
    if (!app.env.runUntil([&] { return app.peer.requests("IF00041003").size() >= count; })) return false;
    // The reply is handled once nothing is left to do and the page shown no longer says it loads.
    return app.env.runUntilIdle() && app.env.runUntil([&] {
        auto shown = pageViews();
        // With no pages at all none_of would hold, hence the check for the container. Web pages
        // are not asked whether they load.
        return pages() && std::none_of(shown.begin(), shown.end(), [](const auto& page) {
                   return std::dynamic_pointer_cast<platform::TableView>(page) && showsLoading(*page);
               });
    });
}

void NewsRig::swipeTo(size_t page) {
    auto container = pages();
    ASSERT_TRUE(container);
    // The distance is page times the container's width: page 2 at a width of 375 is 750 points.
    platform::Inspector::drag(container, {double(page) * container->bounds().width(), 0});
    app.advanceHalfSecond();
}

::testing::AssertionResult NewsRig::pullToRefresh(size_t page) {
    auto list = table(page);
    if (!list) return ::testing::AssertionFailure() << "no news list on page " << page;
    auto searchRows = platform::Inspector::findAll<SearchBarCell>();
    // Until this table has a search row of its own, one pull goes first to bring it out, and the
    // next does the refreshing. Search rows of other pages do not count.
    if (std::none_of(searchRows.begin(), searchRows.end(),
                     [&](const auto& row) { return row->isDescendantOfView(list.get()); })) {
        if (auto pulled = pullDown(list); !pulled) return pulled;
        app.advanceHalfSecond();
    }
    return pullDown(list);
}

std::vector<nlohmann::json> NewsRig::listRequests() const {
    std::vector<nlohmann::json> bodies;
    for (auto& request : app.peer.requests("IF00041003"))
        bodies.push_back(request.body);
    return bodies;
}

std::vector<std::pair<std::string, std::string>> NewsRig::counted(const std::string& name) const {
    std::vector<std::pair<std::string, std::string>> rows;
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return rows;
    // Rows with fewer than three columns are skipped; the first column is matched against the name
    // and the next two are returned. A query without a result counts as no rows, and a database
    // that does not open gives an empty list as well.
    for (auto& row : db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{}))
        if (row.size() >= 3 && row[0] == name) rows.emplace_back(row[1], row[2]);
    db.closeDataBase();
    return rows;
}

std::vector<double> NewsRig::repeatingTimers(double interval) {
    std::vector<double> due;
    std::istringstream lines(platform::RunLoop::main().describeTasks());
    // The interval is written with three decimals to match the run loop's text: 5 becomes "
    // repeating 5.000s". The space in front keeps 15.000 from matching. What is returned is the
    // seconds until each such timer is due, not its interval.
    const std::string repeating = " repeating " + platform::Text::format("%.3f", interval) + "s";
    for (std::string line; std::getline(lines, line);) {
        double in = 0;
        if (line.find(repeating) != std::string::npos && std::sscanf(line.c_str(), "timer in %lfs", &in) == 1)
            due.push_back(in);
    }
    return due;
}

} // namespace veltrox::test
