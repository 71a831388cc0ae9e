/*
 * Turns an item's kind into one screen pushed onto the given stack. The topic and gallery routes
 * create a storyboard scene, fill in its fields before the push and quietly do nothing without a
 * stack, while the web page routes leave all of that to WebViewController. Galleries and pages
 * travel with a FavorInfo descriptor, which the helpers at the end build. No state is kept between
 * calls.
 */
#include "News/NewsOpener.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/PictureListController.h"
#include "News/SpecialController.h"
#include "WiFi/PageLinkRecipient.h"
#include "WiFi/WebViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

namespace {

std::shared_ptr<platform::ViewController> scene(const std::string& id) {
    return platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(id);
}

} // namespace

// A special topic needs only the id, and a gallery gets a descriptor made from it here, so url and
// pageFavor matter just for adverts and articles.
void NewsOpener::open(const std::shared_ptr<platform::NavigationController>& navigation, NewsKind kind,
                      const std::string& id, const std::string& url, const FavorInfo& pageFavor) {
    switch (kind) {
    case NewsKind::Special:
        openSpecial(navigation, id);
        break;
    case NewsKind::Gallery:
        openGallery(navigation, id, galleryFavor(id));
        break;
    case NewsKind::Advert:
    case NewsKind::Article:
        if (!url.empty()) openWebPage(navigation, url, pageFavor);
        break;
    }
}

void NewsOpener::openSpecial(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& newsId) {
    // Testing the stack first avoids creating a scene that could not be pushed.
    auto topic = navigation ? scene("specialController") : nullptr;
    if (!topic) return;
    if (auto page = std::dynamic_pointer_cast<SpecialController>(topic)) page->newsId = newsId;
    navigation->pushViewController(topic, true);
}

void NewsOpener::openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& pId, const FavorInfo& favorInfo) {
    // Hands the page its own copy, so changes it makes to the descriptor do not reach the
    // caller's; the overload below shares one record between both.
    openGallery(navigation, pId, std::make_shared<FavorInfo>(favorInfo));
}

void NewsOpener::openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& pId, std::shared_ptr<FavorInfo> favorInfo) {
    auto gallery = navigation ? scene("pictureListController") : nullptr;
    if (!gallery) return;
    if (auto page = std::dynamic_pointer_cast<PictureListController>(gallery)) {
        page->pId = pId;
        page->favorInfo = favorInfo;
    }
    navigation->pushViewController(gallery, true);
}

void NewsOpener::openWebPhotos(const std::shared_ptr<platform::NavigationController>& navigation,
                               const std::string& pId, const std::string& index, const std::string& list) {
    auto gallery = navigation ? scene("pictureListController") : nullptr;
    if (!gallery) return;
    // Reaches the gallery scene through the PageLinkRecipient interface, and unlike openGallery
    // sets no descriptor on it.
    if (auto page = std::dynamic_pointer_cast<PageLinkRecipient>(gallery)) {
        page->setLinkedContentId(pId);
        page->setPagePhotos(index, list);
    }
    navigation->pushViewController(gallery, true);
}

void NewsOpener::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, const std::optional<FavorInfo>& favorInfo,
                             bool animated) {
    // An absent descriptor becomes a null pointer, and a present one is copied. The empty-address
    // check is in open, so a direct call passes url on as it is.
    WebViewController::open(navigation, url, favorInfo ? std::make_shared<FavorInfo>(*favorInfo) : nullptr,
                            animated);
}

void NewsOpener::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, std::shared_ptr<FavorInfo> favorInfo) {
    WebViewController::open(navigation, url, std::move(favorInfo), true);
}

void NewsOpener::markRead(const std::string& newsId) {
    // Without a database the mark is silently dropped. None of the opening functions write it, so
    // the caller has to.
    if (auto db = SQLiteUtil::use()) db->insertReaded(newsId);
}

// Differs from a page's descriptor in subType, "1" instead of "0", and leaves the share fields at
// their defaults.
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
    // Entries after the first are ignored: with two in the list, all four fields come from entry
    // 0. An empty list leaves them at their defaults.
    if (!shareList.empty()) {
        favor.shareUrl = shareList[0].shareUrl;
        favor.shareTitle = shareList[0].shareTitle;
        favor.sharePic = shareList[0].sharePic;
        favor.shareContent = shareList[0].shareContent;
    }
    return favor;
}

} // namespace veltrox
