// What a shop request costs the peer after a passenger has bought for a while, in the same run:
//   BM_MyOrders/D       the first page of my orders (all, and the to-use tab) after D days of buying
//   BM_Limit/D          the purchase check of the running sale's travel card
//   BM_RefusedSubmit/D  a purchase past what is left of the limit, refused
//   BM_SaleList/D, BM_LotteryList/D   the sale list and the lottery list
//   BM_MyEntries/D      the first page of the account's draw entries
//   BM_DrawResult/D     the draw result of the account's first entry
//   BM_MyAccount/D      the account page's counts of vouchers to use (prizes among them) and entries
// A day of buying is what a regular passenger does: the 50元 travel card bought and paid in the day's
// flash sale, a second one left unpaid (it closes after thirty minutes) and an entry in a draw; the
// peer's clock then moves a day on. D is 0, 30 (a month) and 365 (a year); the counters say how many
// orders and entries the account holds. The peer is asked through its services, without the
// envelope, so only the shop's own work is timed.
// Budget: each request at a year costs about what it costs with no orders.
// Run: VELTROX_SOURCE_DIR=<source tree> bench_peer --benchmark_repetitions=5
//   --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "peer/Fixtures.h"
#include "peer/RecordedRequest.h"
#include "peer/Services.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using json = nlohmann::json;

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
constexpr const char* kAccount = "100001";

// One shop of `days` of buying, on a clock of its own that stands still while it is timed.
struct Shop {
    int64_t nowMs = 0;
    std::unique_ptr<peer::Services> services;
    long orders = 0, entries = 0;
    std::string firstEntry; // the order number of the first entry made

    json ask(const std::string& tid, json body) {
        peer::RecordedRequest r;
        r.tid = tid;
        r.body = std::move(body);
        return services->answer(r, kAccount);
    }
    json body(const json& reply) const { return reply.value("body", json::object()); }

    // The running sale's period of a goods, as the sale list names it; "" when none runs.
    std::string runningPeriod(const std::string& goodsId) {
        for (const auto& row : body(ask("IF00171001", json::object())).value("list", json::array()))
            if (row.value("goods_id", "") == goodsId && row.value("status", "") == "1")
                return row.value("ptId", "");
        return "";
    }
    json submission(const std::string& goodsId, const std::string& ptId, const std::string& count,
                    const std::string& type) const {
        return {{"goods_id", goodsId},        {"ptId", ptId}, {"receiver_id", ""},
                {"phone_num", "13800138000"}, {"memo", ""},   {"count", count},
                {"delivery_number", "4"},     {"type", type}, {"specification", {{"面额", "50元"}}}};
    }
    void buyADay() {
        const std::string ptId = runningPeriod("6102");
        for (int i = 0; i < 2 && !ptId.empty(); ++i) {
            json placed = body(ask("IF00171018", submission("6102", ptId, "1", "1")));
            if (!placed.contains("order_sn")) break;
            ++orders;
            if (i == 0) ask("IF00171004", {{"order_sn", placed["order_sn"]}});
        }
        std::string draw;
        for (const auto& row : body(ask("IF00171002", {{"start", ""}})).value("list", json::array()))
            if (row.value("goods_id", "") == "7101") draw = row.value("ptId", "");
        json entered = body(ask("IF00171018", submission("7101", draw, "1", "2")));
        if (!entered.contains("order_sn")) return;
        if (entries++ == 0) firstEntry = entered["order_sn"];
    }
};

Shop& shopOf(int days) {
    static std::map<int, std::unique_ptr<Shop>> shops;
    auto& shop = shops[days];
    if (!shop) {
        shop = std::make_unique<Shop>();
        const char* source = std::getenv("VELTROX_SOURCE_DIR");
        const std::filesystem::path dir = std::filesystem::path(source ? source : ".") / "peer" / "fixtures";
        Shop* s = shop.get();
        s->nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        peer::Clock clock([s] { return peer::Clock::TimePoint(std::chrono::milliseconds(s->nowMs)); });
        auto fixtures = std::make_shared<const peer::Fixtures>(
            dir, std::map<std::string, std::string>{{"web", "http://127.0.0.1:9"}}, clock);
        s->services = std::make_unique<peer::Services>(fixtures);
        for (int day = 0; day < days; ++day) {
            s->buyADay();
            s->nowMs += kDayMs;
        }
    }
    return *shop;
}

void count(benchmark::State& state, const Shop& shop) {
    state.counters["orders"] = double(shop.orders);
    state.counters["entries"] = double(shop.entries);
}

// Times one request of the shop, asked again and again.
void timeAsking(benchmark::State& state, Shop& shop, const std::string& tid, const json& body) {
    for (auto _ : state)
        benchmark::DoNotOptimize(shop.ask(tid, body));
    count(state, shop);
}

void BM_MyOrders(benchmark::State& state) {
    Shop& shop = shopOf(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.ask("IF00171005", {{"order_type", "0"}, {"start", ""}}));
        benchmark::DoNotOptimize(shop.ask("IF00171005", {{"order_type", "4"}, {"start", ""}}));
    }
    count(state, shop);
}
BENCHMARK(BM_MyOrders)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_Limit(benchmark::State& state) {
    Shop& shop = shopOf(int(state.range(0)));
    timeAsking(state, shop, "IF00171021", {{"goods_id", "6102"}, {"ptId", shop.runningPeriod("6102")}});
}
BENCHMARK(BM_Limit)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_RefusedSubmit(benchmark::State& state) {
    Shop& shop = shopOf(int(state.range(0)));
    timeAsking(state, shop, "IF00171018", shop.submission("6102", shop.runningPeriod("6102"), "11", "1"));
}
BENCHMARK(BM_RefusedSubmit)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_SaleList(benchmark::State& state) {
    timeAsking(state, shopOf(int(state.range(0))), "IF00171001", json::object());
}
BENCHMARK(BM_SaleList)->Arg(0)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_LotteryList(benchmark::State& state) {
    timeAsking(state, shopOf(int(state.range(0))), "IF00171002", {{"start", ""}});
}
BENCHMARK(BM_LotteryList)->Arg(0)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_MyEntries(benchmark::State& state) {
    timeAsking(state, shopOf(int(state.range(0))), "IF00171007", {{"start", ""}});
}
BENCHMARK(BM_MyEntries)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_DrawResult(benchmark::State& state) {
    Shop& shop = shopOf(int(state.range(0)));
    // With no days of buying, the seed's entry.
    const std::string sn = shop.firstEntry.empty() ? "202612132115013" : shop.firstEntry;
    timeAsking(state, shop, "IF00171008", {{"order_sn", sn}});
}
BENCHMARK(BM_DrawResult)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void BM_MyAccount(benchmark::State& state) {
    timeAsking(state, shopOf(int(state.range(0))), "IF00171020", json::object());
}
BENCHMARK(BM_MyAccount)->Arg(0)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

} // namespace
