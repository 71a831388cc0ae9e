/*
 * Turns a slot's fields into the page descriptor, hands it to the in-app browser with the address,
 * and counts the click only once the browser has taken the page.
 */
#include "WiFi/AdvertPage.h"

#include "Common/Util/SQLiteUtil.h"
#include "WiFi/WebViewController.h"

#include "platform/ui/NavigationController.h"

namespace veltrox {

FavorInfo AdvertPage::favorInfo(const AdvertSlotFields& fields) {
    FavorInfo info;
    info.fId = fields.advId;
    info.mainType = "0";
    info.subType = "0";
    info.shareUrl = fields.url;
    info.shareTitle = fields.title;
    info.sharePic = fields.img;
    info.shareContent = "";
    return info;
}

bool AdvertPage::open(const std::shared_ptr<platform::NavigationController>& navigation,
                      const AdvertSlotFields& fields) {
    if (!navigation || fields.url.empty()) return false;
    // A refused address leaves here, ahead of the count, so a tap that opened nothing adds no
    // "advClick".
    if (!WebViewController::open(navigation, fields.url, std::make_shared<FavorInfo>(favorInfo(fields)),
                                 true))
        return false;
    SQLiteUtil::countStatistic("advClick", fields.advId);
    return true;
}

} // namespace veltrox
