// Opening content from a list or a push: the special topic, the picture gallery and the in-app
// browser, each instantiated from the storyboard "Main", handed what it shows and pushed (animated)
// onto the given navigation stack.
#pragma once

#include "Model/FavorInfo.h"
#include "Model/NewsKind.h"
#include "Model/ShareInfo.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class NewsOpener {
public:
    NewsOpener() = delete;

    // Opens a news item by its kind: a special topic or a picture gallery by `id`, an advert or an
    // article as the web page `url` with `pageFavor` (nothing without an address). Read marks and
    // counts stay with the list that was tapped.
    static void open(const std::shared_ptr<platform::NavigationController>& navigation, NewsKind kind,
                     const std::string& id, const std::string& url, const FavorInfo& pageFavor);

    // "specialController" with `newsId`.
    static void openSpecial(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& newsId);
    // "pictureListController" with `pId` and the page descriptor.
    static void openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& pId, const FavorInfo& favorInfo);
    // The same, sharing the opener's record (the favourites list hands over its entry).
    static void openGallery(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& pId, std::shared_ptr<FavorInfo> favorInfo);
    // "pictureListController" in web photo mode: a page's pictures (`list`, the page's JSON text),
    // the one tapped (`index`) and the page's content id.
    static void openWebPhotos(const std::shared_ptr<platform::NavigationController>& navigation,
                              const std::string& pId, const std::string& index, const std::string& list);
    // "webViewController" with `url` and, when given, the page descriptor.
    static void openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& url, const std::optional<FavorInfo>& favorInfo,
                            bool animated = true);
    static void openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& url, std::shared_ptr<FavorInfo> favorInfo);

    // Writes the read mark of an item for the logged-in user.
    static void markRead(const std::string& newsId);

    // The descriptor of a gallery: fId the gallery id, mainType "0", subType "1".
    static FavorInfo galleryFavor(const std::string& pId);
    // The descriptor of a page: fId, mainType "0", subType "0", and the share fields of the first
    // share entry when there is one.
    static FavorInfo pageFavor(const std::string& fId, const std::vector<ShareInfo>& shareList);
};

} // namespace veltrox
