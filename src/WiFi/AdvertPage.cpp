#include "WiFi/AdvertPage.h"

#include "Common/Util/SQLiteUtil.h"
#include "app/PlaceholderViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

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

void AdvertPage::open(const std::shared_ptr<platform::NavigationController>& navigation,
                      const AdvertSlotFields& fields) {
    if (!navigation || fields.url.empty()) return;
    auto browser =
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("webViewController");
    if (!browser) return;
    // FIXME: hand the page to the browser itself once it is built; the stand-in keeps it for inspection.
    if (auto placeholder = std::dynamic_pointer_cast<PlaceholderViewController>(browser)) {
        const FavorInfo info = favorInfo(fields);
        placeholder->setProperty("url", fields.url);
        placeholder->setProperty("favorInfo.fId", info.fId);
        placeholder->setProperty("favorInfo.mainType", info.mainType);
        placeholder->setProperty("favorInfo.subType", info.subType);
        placeholder->setProperty("favorInfo.shareUrl", info.shareUrl);
        placeholder->setProperty("favorInfo.shareTitle", info.shareTitle);
        placeholder->setProperty("favorInfo.sharePic", info.sharePic);
    }
    navigation->pushViewController(browser, true);
    SQLiteUtil::countStatistic("advClick", fields.advId);
}

} // namespace veltrox
