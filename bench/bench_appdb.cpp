// Local database costs as the app pays them, each beside the same statements through bare sqlite3
// on an open copy of the same file (prepared, bound and stepped as the wrapper does), in one run:
//   BM_StatisticsCount / BM_BareStatisticsCount               one count with its own open and close
//   BM_ProvincesAndDistricts / BM_BareProvincesAndDistricts   the area picker's reads: all provinces,
//                                                             then one city's districts
// Budget: each case <= 1.1 * its bare anchor.
// Run, alternating the cases so that both see the same machine:
//   bench_appdb --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only=true
#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// A second copy of the bundle's area.db, opened once as the app's connection is (exclusive, WAL).
sqlite3* bareDatabase() {
    static sqlite3* db = [] {
        const std::string path = platform::Sandbox::current().documents() + "/bare.db";
        auto shipped = platform::Bundle::main().pathForResource("area", "db");
        if (!shipped || !platform::Files::copy(*shipped, path).ok()) std::abort();
        sqlite3* opened = nullptr;
        if (sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        sqlite3_exec(
            opened, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
            nullptr, nullptr, nullptr);
        return opened;
    }();
    return db;
}

// Prepares `sql` with `values` bound as texts.
sqlite3_stmt* prepared(sqlite3* db, const char* sql, std::initializer_list<const char*> values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
    int index = 0;
    for (const char* value : values)
        sqlite3_bind_text(statement, ++index, value, -1, SQLITE_TRANSIENT);
    return statement;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// The region rows a query answers, read straight into CityInfo.
std::vector<CityInfo> bareCities(sqlite3* db, const char* sql, const char* value) {
    std::vector<CityInfo> out;
    sqlite3_stmt* statement = prepared(db, sql, {value});
    while (sqlite3_step(statement) == SQLITE_ROW) {
        CityInfo info;
        info.cid = columnText(statement, 0);
        info.parentId = columnText(statement, 1);
        info.name = columnText(statement, 2);
        info.fullName = columnText(statement, 3);
        info.showName = columnText(statement, 4);
        info.isCapital = columnText(statement, 5);
        info.code = columnText(statement, 6);
        info.spell = columnText(statement, 7);
        info.shortSpell = columnText(statement, 8);
        info.xName = columnText(statement, 9);
        out.push_back(std::move(info));
    }
    sqlite3_finalize(statement);
    return out;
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

static void BM_BareStatisticsCount(benchmark::State& state) {
    sandbox();
    sqlite3* db = bareDatabase();
    for (auto _ : state) {
        sqlite3_stmt* read =
            prepared(db,
                     "SELECT touchcount FROM tb_statistics WHERE useraccount = ? AND name = ? "
                     "AND typeId = ? ORDER BY sid",
                     {"", "advView", "ad1"});
        std::optional<std::string> count;
        if (sqlite3_step(read) == SQLITE_ROW) count = columnText(read, 0);
        sqlite3_finalize(read);
        sqlite3_stmt* write =
            count
                ? prepared(db,
                           "UPDATE tb_statistics SET touchcount = ? WHERE useraccount = ? AND name = ? AND "
                           "typeId = ?",
                           {std::to_string(std::stoll(*count) + 1).c_str(), "", "advView", "ad1"})
                : prepared(db,
                           "INSERT INTO tb_statistics (useraccount, name, typeId, touchcount) VALUES (?, ?, "
                           "?, ?)",
                           {"", "advView", "ad1", "1"});
        if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError("count not stored");
        sqlite3_finalize(write);
    }
}
BENCHMARK(BM_BareStatisticsCount)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

static void BM_BareProvincesAndDistricts(benchmark::State& state) {
    sandbox();
    sqlite3* db = bareDatabase();
    const std::string columns = "SELECT id, parentId, name, fullName, showName, isCapital, code, spell, "
                                "shortSpell, xName FROM region ";
    const std::string provinces = columns + "WHERE parentId = ? ORDER BY spell";
    const std::string districts = columns + "WHERE parentId = ?1 OR id = ?1 ORDER BY id";
    for (auto _ : state) {
        auto level1 = bareCities(db, provinces.c_str(), "");
        auto level3 = bareCities(db, districts.c_str(), "1301");
        if (level1.size() != 31 || level3.size() < 2) state.SkipWithError("region table incomplete");
        benchmark::DoNotOptimize(level3);
    }
}
BENCHMARK(BM_BareProvincesAndDistricts)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
