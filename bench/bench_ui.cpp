// Table scrolling cost: a 1,000-row table in a shown window is reloaded, then scrolled through its
// whole height 10 points per frame. Each frame is the layout and cell configuration a real frame
// would do (rows entering the view configured by the data source, rows leaving it reused). The
// goal: a median frame under 2 ms. Reloading is measured on its own.
//
// A row title's text layout as a label draws it (two lines, cut with an ellipsis): a short title, a
// long paragraph, a title of several paragraphs and a hostile one of 100,000 lines.
//
//     build/release/bench/bench_ui --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

constexpr int rowCount = 1000;
constexpr double rowHeight = 80;
constexpr double step = 10;

// News-list-like rows: a title, a summary, a time.
class NewsRows : public TableViewDataSource, public TableViewDelegate {
public:
    int tableView_numberOfRowsInSection(TableView&, int) override { return rowCount; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table,
                                                                   IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier_forIndexPath("news", path);
        cell->textLabel()->setText("地铁免费 Wi-Fi 新闻标题 " + std::to_string(path.row));
        cell->detailTextLabel()->setText("摘要：今天的线路运营情况与换乘提示，第 " +
                                         std::to_string(path.row) + " 条");
        return cell;
    }
    double tableView_heightForRowAtIndexPath(TableView&, IndexPath) override { return rowHeight; }
};

struct Screen {
    test::TestEnvironment env;
    std::shared_ptr<NewsRows> rows = std::make_shared<NewsRows>();
    std::shared_ptr<TableView> table = TableView::create({0, 0, 375, 603});
    std::shared_ptr<Window> window = Window::create();
    Screen() {
        table->registerCell("news", [] { return TableViewCell::create(TableViewCellStyle::Subtitle); });
        table->setDataSource(rows);
        table->setDelegate(rows);
        auto controller = ViewController::create();
        controller->view()->addSubview(table);
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    ~Screen() { Application::shared().resetForTesting(); }
};

void BM_TableReload(benchmark::State& state) {
    Screen screen;
    for (auto _ : state)
        screen.table->reloadData();
}
BENCHMARK(BM_TableReload)->Unit(benchmark::kMicrosecond);

void BM_TableScrollFrame(benchmark::State& state) {
    Screen screen;
    screen.table->reloadData();
    double end = screen.table->maximumOffset().y;
    double y = 0;
    for (auto _ : state) {
        y = y + step > end ? 0 : y + step;
        screen.table->setContentOffset({0, y});
    }
    state.counters["cells"] = double(screen.table->madeCellCount());
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMicrosecond);

std::string titleOf(int64_t kind) {
    std::string text;
    switch (kind) {
    case 0:
        return "地铁免费 Wi-Fi 新闻标题";
    case 1:
        for (int i = 0; i < 20; ++i)
            text += "今天的线路运营情况与换乘提示";
        return text;
    case 2:
        for (int i = 0; i < 6; ++i)
            text += "第" + std::to_string(i + 1) + "段：今天的线路运营情况\n";
        return text;
    default:
        for (int i = 0; i < 100000; ++i)
            text += "一\n";
        return text;
    }
}

void BM_TitleLayout(benchmark::State& state) {
    test::TestEnvironment env;
    const std::string title = titleOf(state.range(0));
    TextLayout::Options options;
    options.maxWidth = 300;
    options.numberOfLines = 2;
    options.truncateTail = true;
    for (auto _ : state) {
        TextLayout layout(title, Font::systemFont(15), options);
        benchmark::DoNotOptimize(layout.size());
    }
}
BENCHMARK(BM_TitleLayout)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
