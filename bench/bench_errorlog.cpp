// Cost of one error-log entry when the log is full, next to one written while it is well below its
// cap, in the same run:
//   BM_ErrorLogEntryBelowCap   an entry appended to a log that stays under half its cap
//   BM_ErrorLogEntryAtCap      an entry written to a log kept at its cap: entries that would pass
//                              the cap cut the log in one step, so this is the steady cost of a
//                              full log, cuts included
// Budget: BM_ErrorLogEntryAtCap <= 2 * BM_ErrorLogEntryBelowCap.
// Run, alternating the two so that both see the same machine:
//   bench_errorlog --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only=true
#include "Common/Util/Common.h"

#include "platform/foundation/Files.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

namespace {

using veltrox::Common;

// A failed reply's entry, about the size the app writes for a transport failure.
const std::string& sampleEntry() {
    static const std::string entry =
        R"entry({"tid" : "IF00161004", "error" : "Could not connect to server: connection refused (127.0.0.1:8080)"})entry";
    return entry;
}

void BM_ErrorLogEntryBelowCap(benchmark::State& state) {
    platform::test::TestEnvironment env;
    Common::deleteErrorLogFile();
    // Started again well before the cap; deleting is part of the cost, shared by thousands of entries.
    const size_t entriesPerFile = Common::kTrimmedLogBytes / (sampleEntry().size() + 40);
    size_t written = 0;
    for (auto _ : state) {
        if (++written % entriesPerFile == 0) Common::deleteErrorLogFile();
        Common::writeErrorLogToFile(sampleEntry());
    }
}
BENCHMARK(BM_ErrorLogEntryBelowCap);

void BM_ErrorLogEntryAtCap(benchmark::State& state) {
    platform::test::TestEnvironment env;
    Common::deleteErrorLogFile();
    while (platform::Files::size(Common::getLogFilePath()).valueOr(0) + 2 * sampleEntry().size() <
           Common::kMaxLogBytes)
        Common::writeErrorLogToFile(sampleEntry());
    for (auto _ : state)
        Common::writeErrorLogToFile(sampleEntry());
}
BENCHMARK(BM_ErrorLogEntryAtCap);

} // namespace
