// Cost of one error-log entry, next to a bare append of the same bytes and to an entry written while
// the log is full, in the same run:
//   BM_BareAppend              the bytes of an entry (separator, time stamp, text) appended to a file
//                              in the log's folder: open, write, close, and nothing else
//   BM_ErrorLogEntryBelowCap   an entry appended to a log that stays under half its cap
//   BM_ErrorLogEntryAtCap      an entry written to a log kept at its cap: entries that would pass
//                              the cap cut the log in one step, so this is the steady cost of a
//                              full log, cuts included
// Budgets: BM_ErrorLogEntryBelowCap <= 2 * BM_BareAppend;
//          BM_ErrorLogEntryAtCap <= 2 * BM_ErrorLogEntryBelowCap.
// Run, alternating the two so that both see the same machine:
//   bench_errorlog --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only=true
#include "Common/Util/Common.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using veltrox::Common;

// A failed reply's entry, about the size the app writes for a transport failure.
const std::string& sampleEntry() {
    static const std::string entry =
        R"entry({"tid" : "IF00161004", "error" : "Could not connect to server: connection refused (127.0.0.1:8080)"})entry";
    return entry;
}

// Entries a log takes before the below-cap case starts a new file.
size_t entriesPerFile() {
    return Common::kTrimmedLogBytes / (sampleEntry().size() + 40);
}

void BM_BareAppend(benchmark::State& state) {
    platform::test::TestEnvironment env;
    const std::string folder = platform::Sandbox::current().documents() + "/Log";
    if (!platform::Files::createDirectories(folder).ok()) state.SkipWithError("no log folder");
    const std::string path = folder + "/Bare.log";
    const std::string bytes = "@@@@@@@@@@[2026-12-14 17-00-05]" + sampleEntry();
    size_t written = 0;
    for (auto _ : state) {
        if (++written % entriesPerFile() == 0) ::unlink(path.c_str());
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("cannot append");
        ::close(fd);
    }
}
BENCHMARK(BM_BareAppend);

void BM_ErrorLogEntryBelowCap(benchmark::State& state) {
    platform::test::TestEnvironment env;
    Common::deleteErrorLogFile();
    // Started again well before the cap; deleting is part of the cost, shared by thousands of entries.
    size_t written = 0;
    for (auto _ : state) {
        if (++written % entriesPerFile() == 0) Common::deleteErrorLogFile();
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
