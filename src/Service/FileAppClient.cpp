/*
 * Reads the base URL setting once, in the static's thread-safe initialiser, so a later change of
 * it does nothing here.
 */
#include "Service/FileAppClient.h"

#include "Common/Util/AppSettings.h"

namespace veltrox {

FileAppClient& FileAppClient::sharedClient() {
    static FileAppClient* client = [] {
        auto* made = new FileAppClient();
        made->initWithBaseURL(AppSettings::shared().string("fileBaseUrl"));
        return made;
    }();
    return *client;
}

} // namespace veltrox
