/*
 * Counts app uses in the statistics database and sends the counters and the error log to the user
 * service on a repeating timer. Each tick goes through uploadStatistics, which stops when no user
 * is logged on. Both uploads give their success handler a copy of what they sent, so the clean-up
 * is told exactly which rows and which log text to remove.
 */
#include "app/UsageUploader.h"

#include "Common/Util/Common.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Service/UserService.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <cstdlib>

namespace veltrox {

namespace {

constexpr platform::TimeInterval kUploadInterval = 300;
constexpr int64_t kAppUseGap = 2100;

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

std::string stringDefault(const std::string& key) {
    return defaults().stringForKey(key).value_or("");
}

} // namespace

std::shared_ptr<UsageUploader> UsageUploader::create() {
    return std::shared_ptr<UsageUploader>(new UsageUploader());
}

UsageUploader::~UsageUploader() {
    if (m_timer) m_timer->invalidate();
}

// An earlier timer is stopped first, so a second start leaves one timer running. shared_from_this
// needs an object already held by a shared_ptr, which create provides.
void UsageUploader::start() {
    if (m_timer) m_timer->invalidate();
    m_timer = platform::Timer::scheduled(kUploadInterval, platform::Repeats::Yes, shared_from_this(),
                                         &UsageUploader::tick);
}

void UsageUploader::tick() {
    uploadStatistics();
}

// The time is noted on each logged-on call, counted or not, so the gap runs from the last call and
// not from the last count. With 1000 stored, a call at 3100 counts and one at 3099 does not, but
// both store their own time.
void UsageUploader::updateAppUseTimes() {
    if (!Session::isLoggedOn()) return;
    auto now = static_cast<int64_t>(std::floor(platform::RunLoop::main().now()));
    auto last = stringDefault(DefaultsKey::lastUseTime);
    bool count = last.empty();
    if (!count) {
        count = now - platform::Text::longLongValue(last) >= kAppUseGap;
    }
    if (count) updateAppUseTimeOnce();
    defaults().setString(DefaultsKey::lastUseTime, std::to_string(now));
    Defaults::store();
}

void UsageUploader::updateAppUseTimeOnce() {
    // Counted on the database's queue: at start-up this is the file's first open.
    SQLiteUtil::countStatisticLater("appUse", "");
}

void UsageUploader::uploadCounters() {
    std::vector<SQLiteUtil::StatisticsRow> rows;
    if (auto db = SQLiteUtil::use())
        rows = db->getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows)
        list.push_back(row);
    UserService::uploadStatisticsWithArray(
        list,
        [rows](const nlohmann::json&) {
            if (auto db = SQLiteUtil::use()) db->cleanUploadedStatistics(rows);
        },
        nullptr);
}

void UsageUploader::uploadStatistics() {
    if (!Session::isLoggedOn()) return;
    uploadCounters();
    auto log = Common::readErrorLogFromFile();
    if (log.empty()) return;
    UserService::uploadErrorLog(
        {{"logs", log}}, [log](const nlohmann::json&) { Common::deleteUploadedErrorLog(log); }, nullptr);
}

} // namespace veltrox
