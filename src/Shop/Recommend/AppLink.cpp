/*
 * Opens an app's link unless it is empty, and counts the download in either case, provided a
 * database is at hand.
 */
#include "Shop/Recommend/AppLink.h"

#include "Common/Util/SQLiteUtil.h"

#include "platform/ui/Application.h"

namespace veltrox {

void AppLink::open(const AppInfo& app, const std::string& topicId) {
    if (!app.url.empty()) platform::Application::shared().openURL(app.url);
    if (auto db = SQLiteUtil::use()) db->updateAppdownStatisticsWithTopID(topicId, app.appId);
}

} // namespace veltrox
