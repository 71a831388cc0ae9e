#include "News/NewsOpener.h"

#include "WiFi/WebViewController.h"

#include "app/PlaceholderViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

namespace {

std::shared_ptr<platform::ViewController> scene(const std::string& id) {
    return platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(id);
}

void hand(const std::shared_ptr<platform::ViewController>& screen, const std::string& key,
          const std::string& value) {
    if (auto placeholder = std::dynamic_pointer_cast<PlaceholderViewController>(screen))
        placeholder->setProperty(key, value);
}

void handFavor(const std::shared_ptr<platform::ViewController>& screen, const FavorInfo& favor) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"fId", &favor.fId},
        {"mainType", &favor.mainType},
        {"subType", &favor.subType},
        {"shareUrl", &favor.shareUrl},
        {"shareTitle", &favor.shareTitle},
        {"sharePic", &favor.sharePic},
        {"shareContent", &favor.shareContent},
    };
    for (const auto& [key, value] : fields)
        if (!value->empty()) hand(screen, std::string("favorInfo.") + key, *value);
}

} // namespace

void NewsOpener::openSpecial(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& newsId) {
    auto topic = navigation ? scene("specialController") : nullptr;
    if (!topic) return;
    hand(topic, "newsId", newsId);
    navigation->pushViewController(topic, true);
}

void NewsOpener::openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& pId, const FavorInfo& favorInfo) {
    openGallery(navigation, pId, std::make_shared<FavorInfo>(favorInfo));
}

void NewsOpener::openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& pId, std::shared_ptr<FavorInfo> favorInfo) {
    auto gallery = navigation ? scene("pictureListController") : nullptr;
    if (!gallery) return;
    hand(gallery, "pId", pId);
    if (favorInfo) handFavor(gallery, *favorInfo);
    navigation->pushViewController(gallery, true);
}

void NewsOpener::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, const std::optional<FavorInfo>& favorInfo,
                             bool animated) {
    WebViewController::open(navigation, url, favorInfo ? std::make_shared<FavorInfo>(*favorInfo) : nullptr,
                            animated);
}

void NewsOpener::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, std::shared_ptr<FavorInfo> favorInfo) {
    WebViewController::open(navigation, url, std::move(favorInfo), true);
}

FavorInfo NewsOpener::galleryFavor(const std::string& pId) {
    FavorInfo favor;
    favor.fId = pId;
    favor.mainType = "0";
    favor.subType = "1";
    return favor;
}

FavorInfo NewsOpener::pageFavor(const std::string& fId, const std::vector<ShareInfo>& shareList) {
    FavorInfo favor;
    favor.fId = fId;
    favor.mainType = "0";
    favor.subType = "0";
    if (!shareList.empty()) {
        favor.shareUrl = shareList[0].shareUrl;
        favor.shareTitle = shareList[0].shareTitle;
        favor.sharePic = shareList[0].sharePic;
        favor.shareContent = shareList[0].shareContent;
    }
    return favor;
}

} // namespace veltrox
