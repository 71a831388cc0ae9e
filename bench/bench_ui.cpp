// Table scrolling cost: a 1,000-row table in a shown window is reloaded, then scrolled through its
// whole height 10 points per frame. Each frame is the layout and cell configuration a real frame
// would do (rows entering the view configured by the data source, rows leaving it reused). The
// goal: a median frame under 2 ms. Reloading is measured on its own.
//
//     build/release/bench/bench_ui --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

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

} // namespace
