// Local database costs as the app pays them: one statistics count with its own open and close, and
// the area picker's reads (all provinces, then one city's districts).
#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "platform/foundation/Sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace veltrox;
namespace fs = std::filesystem;

namespace {

// A sandbox in a temporary folder with the built area.db copied in, for the life of the program.
class Sandbox {
public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "veltrox-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        platform::Sandbox::setCurrent(m_root);
        if (!DBUtil::copyFileFromResourceTOSandbox()) std::abort();
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

private:
    std::string m_root;
};

Sandbox& sandbox() {
    static Sandbox instance;
    return instance;
}

} // namespace

// Target: median under 100 µs.
static void BM_StatisticsCount(benchmark::State& state) {
    sandbox();
    auto& db = SQLiteUtil::sharedInstance();
    for (auto _ : state) {
        db.openDataBase();
        db.updateStatisticsWithName("advView", "ad1");
        db.closeDataBase();
    }
}
BENCHMARK(BM_StatisticsCount)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Target: median under 5 ms.
static void BM_ProvincesAndDistricts(benchmark::State& state) {
    sandbox();
    auto& db = SQLiteUtil::sharedInstance();
    for (auto _ : state) {
        db.openDataBase();
        auto provinces = db.getLevel1CityInfo();
        db.closeDataBase();
        db.openDataBase();
        auto districts = db.getLevel3CityInfo("1301");
        db.closeDataBase();
        if (provinces.size() != 31 || districts.size() < 2) state.SkipWithError("region table incomplete");
        benchmark::DoNotOptimize(districts);
    }
}
BENCHMARK(BM_ProvincesAndDistricts)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
