// Opens an advert's page in the in-app browser: the scene "webViewController" pushed (animated) on
// the given navigation stack with the slot's page address and a page descriptor {fId: advert id,
// mainType "0", subType "0", shareUrl: the page, shareTitle: the title, sharePic: the picture,
// shareContent ""}; then "advClick" is counted with the advert id. Used by the pre-roll's "详细了解",
// the banners and the extension pop-up's picture. Main thread.
#pragma once

#include "Model/FavorInfo.h"
#include "WiFi/AdvertSlotFields.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class AdvertPage {
public:
    AdvertPage() = delete;

    // Answers whether the page opened: nothing happens (false) when the page address is empty or no
    // web page (WebViewController::open refuses it), or there is no navigation stack.
    static bool open(const std::shared_ptr<platform::NavigationController>& navigation,
                     const AdvertSlotFields& fields);
    static FavorInfo favorInfo(const AdvertSlotFields& fields);
};

} // namespace veltrox
