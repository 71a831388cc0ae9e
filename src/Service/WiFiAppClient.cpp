/*
 * Creates the API client once, in a function-local static, so concurrent first callers share one
 * initialised object with its base URL set.
 */
#include "Service/WiFiAppClient.h"

#include "Common/Util/AppSettings.h"

namespace veltrox {

WiFiAppClient& WiFiAppClient::sharedClient() {
    static WiFiAppClient* client = [] {
        auto* made = new WiFiAppClient();
        made->initWithBaseURL(AppSettings::shared().string("apiBaseUrl"));
        return made;
    }();
    return *client;
}

} // namespace veltrox
