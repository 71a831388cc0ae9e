// Run-loop costs: posting and running tasks, and timers with many pending.
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

using namespace platform;

// A million posted tasks should run in well under a second.
static void BM_PostAndRunMillionTasks(benchmark::State& state) {
    test::TestEnvironment env;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < 1'000'000; ++i)
            RunLoop::main().post([&sum, i] { sum += i; });
        env.loop().runUntilIdle();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PostAndRunMillionTasks)->Unit(benchmark::kMillisecond);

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
