// News tab layout cost: the app is launched against the in-process peer with a session, the news
// tab opens on a channel whose first page holds 1,000 items of every template (pictures, text
// posts, advert rows, a carousel), and its table is then
//   - laid out from the top (reload: row heights of every item, cells of the rows in view), and
//   - scrolled through its whole height 10 points per frame, each frame configuring the rows that
//     come into view (template, read mark, tag, advert rotation) as a real frame would.
// The goal: a median frame under 2 ms.
//
//     build/rel/bench/bench_news --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "News/NewsChannelList.h"
#include "News/NewsMainScrollView.h"
#include "tests/apphelp/AppHarness.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/TableView.h"

#include <benchmark/benchmark.h>

using veltrox::test::AppHarness;
using json = nlohmann::json;

namespace {

constexpr int itemCount = 1000;
constexpr double step = 10;

json bigPage(const std::string& web) {
    const char* templates[] = {"0", "1", "2", "3", "4", "5"};
    json items = json::array();
    for (int i = 0; i < itemCount; ++i) {
        std::string id = std::to_string(50000 + i);
        json item = {{"id", id},
                     {"type", i % 17 == 5 ? "9" : "0"},
                     {"template", templates[i % 6]},
                     {"title", "地铁线网第" + std::to_string(i) + "条资讯：早晚高峰加开列车"},
                     {"content",
                      i % 6 == 5 ? std::string(40, 'x') + "车站今日起调整出入口开放时间，请乘客留意现场指引。"
                                 : "车站今日起调整出入口开放时间。"},
                     {"author", "运营公告"},
                     {"label", i % 4 == 0 ? "热门" : ""},
                     {"url", {web + "/pages/news/10231.html", web + "/pages/news/10232.html"}},
                     {"img",
                      {web + "/images/news_10231.jpg", web + "/images/news_10232.jpg",
                       web + "/images/gallery_20015.jpg"}},
                     {"plan", "0,1"},
                     {"advId", {"B1", "B2"}}};
        items.push_back(item);
    }
    json top = json::array();
    for (int i = 0; i < 3; ++i)
        top.push_back({{"id", "t" + std::to_string(i)},
                       {"type", "0"},
                       {"title", "轮播"},
                       {"img", {web + "/images/banner_top_1.jpg"}}});
    return {{"newsListCount", std::to_string(itemCount)}, {"topList", top}, {"newsList", items}};
}

// The first news page's table as the screen shows it, and the list it reads.
std::shared_ptr<platform::TableView> firstTable() {
    return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("newsTable0"));
}

std::shared_ptr<veltrox::NewsChannelList> firstList() {
    auto table = firstTable();
    return table ? std::dynamic_pointer_cast<veltrox::NewsChannelList>(table->dataSource()) : nullptr;
}

struct NewsScreen {
    AppHarness app;
    std::shared_ptr<platform::TableView> table;

    NewsScreen() {
        app.peer().script("IF00041003", peer::Script::body(bigPage(app.peer().webBaseUrl())).always());
        platform::UserDefaults::standard().setString("first_start1", "1");
        app.storeSession();
        app.launch();
        app.advance(4.0);
        app.runUntil(
            [&] {
                auto list = firstList();
                return list && list->list().newsList.size() == itemCount;
            },
            20.0);
        if (firstList()) table = firstTable();
        app.runUntilAtRest(0.5);
    }
};

void BM_NewsFirstLayout(benchmark::State& state) {
    NewsScreen screen;
    if (!screen.table) {
        state.SkipWithError("the news tab did not load its list");
        return;
    }
    for (auto _ : state) {
        screen.table->setContentOffset({0, 44});
        screen.table->reloadData();
        screen.table->layoutIfNeeded();
    }
}
BENCHMARK(BM_NewsFirstLayout)->Unit(benchmark::kMicrosecond);

void BM_NewsScrollFrame(benchmark::State& state) {
    NewsScreen screen;
    if (!screen.table) {
        state.SkipWithError("the news tab did not load its list");
        return;
    }
    screen.table->reloadData();
    double end = screen.table->maximumOffset().y;
    double y = 44;
    for (auto _ : state) {
        y = y + step > end ? 44 : y + step;
        screen.table->setContentOffset({0, y});
        screen.table->layoutIfNeeded();
    }
    state.counters["cells"] = double(screen.table->madeCellCount());
}
BENCHMARK(BM_NewsScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
