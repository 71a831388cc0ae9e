// Run-loop costs: posting and running tasks, and timers with many pending.
//   BM_PostAndRunTasks/N    N tasks posted to the main loop, then run
//   BM_BareDequeTasks/N     the same N tasks pushed onto a bare std::deque of std::function, then
//                           popped and run: the anchor
// Budget: linear in N, and BM_PostAndRunTasks/1000000 <= 1.2 * BM_BareDequeTasks/1000000.
// Run, alternating the cases so that both see the same machine:
//   bench_runloop --benchmark_filter=Tasks --benchmark_repetitions=10
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>

using namespace platform;

// 1,000 to 1,000,000 tasks, expected linear.
static void taskCounts(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)
        ->Range(1'000, 1'000'000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

static void BM_PostAndRunTasks(benchmark::State& state) {
    test::TestEnvironment env;
    const int64_t count = state.range(0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t i = 0; i < count; ++i)
            RunLoop::main().post([&sum, i] { sum += i; });
        env.loop().runUntilIdle();
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_PostAndRunTasks)->Apply(taskCounts);

static void BM_BareDequeTasks(benchmark::State& state) {
    const int64_t count = state.range(0);
    for (auto _ : state) {
        int64_t sum = 0;
        std::deque<std::function<void()>> tasks;
        for (int64_t i = 0; i < count; ++i)
            tasks.push_back([&sum, i] { sum += i; });
        while (!tasks.empty()) {
            tasks.front()();
            tasks.pop_front();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_BareDequeTasks)->Apply(taskCounts);

// Scheduling one timer and firing the earliest among N pending: O(log N) each.
static void BM_TimerWithPending(benchmark::State& state) {
    test::TestEnvironment env;
    std::vector<std::shared_ptr<Timer>> pending;
    for (int64_t i = 0; i < state.range(0); ++i)
        pending.push_back(Timer::scheduled(1e6 + double(i), Repeats::No, {}, [](Timer&) {}));
    int fired = 0;
    for (auto _ : state) {
        auto t = Timer::scheduled(0.001, Repeats::No, {}, [&](Timer&) { ++fired; });
        env.advance(0.001);
    }
    benchmark::DoNotOptimize(fired);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TimerWithPending)->RangeMultiplier(10)->Range(100, 100'000)->Complexity(benchmark::oLogN);
