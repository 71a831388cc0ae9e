// The full-screen picture pager ("pictureListController"), in one of two modes fixed when its view
// loads:
//
// - gallery mode: the opener sets `pId` (and the gallery's `favorInfo`); the page fetches the
//   gallery, shows one picture per page with its title, caption and counter, and, when the server
//   recommends further galleries, one last page with one or two tiles that open them. The gallery
//   can be favoured, its picture saved to the photo album and the gallery shared.
// - web photo mode: the browser's photo viewer sets `webImgList` (a page's pictures: dictionaries
//   with "src" and "des", or plain addresses) and `webImgIndex`; neither favourite nor share.
//   A list of another shape, or with items that do not hold text "src" and "des", shows nothing.
//
// A tap toggles the caption area; the recommendation page hides it with the buttons. Back cancels
// every pending request of the content server; the swipe pops without.
#pragma once

#include "Common/Views/BusyOverlay.h"
#include "Model/FavorInfo.h"
#include "Model/PictureList.h"
#include "News/RecommendDelegates.h"
#include "WiFi/FavorAndShare.h"
#include "WiFi/PageLinkRecipient.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace veltrox {

class PictureListController : public platform::ViewController,
                              public ReViewDelegate,
                              public RecommendDelegate,
                              public platform::ScrollViewDelegate,
                              public platform::GestureRecognizerDelegate,
                              public PageLinkRecipient {
public:
    static std::shared_ptr<PictureListController> create();

    // Inputs
    std::string pId;
    std::shared_ptr<FavorInfo> favorInfo;
    nlohmann::json webImgList = nlohmann::json::array();
    int webImgIndex = 0;

protected:
    PictureListController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // ---- PageLinkRecipient: the browser's photo viewer opens the pager through it.
    void setLinkedContentId(const std::string& id) override { pId = id; }
    // Web photo mode: a list that is not JSON leaves the gallery mode to the content id.
    void setPagePhotos(const std::string& index, const std::string& list) override;

    void loadPicList();
    void loadWebImgList();
    void singleTap();
    void doFavor();
    void doSave();
    void doShare();
    void doBack();
    // The caption area's height for a screen `pixelHeight` pixels high.
    static double titleHeightFor(int pixelHeight);
    // Whether the web list has one of the two shapes, every item alike.
    static bool isDictionaryList(const nlohmann::json& list);
    static bool isAddressList(const nlohmann::json& list);

    void scrollViewDidScroll(platform::ScrollView&) override;
    void doRecommend() override;
    void btn1OnClick() override;
    void btn2OnClick() override;

    void pictureListLoaded(const PictureList& list);
    void pictureListFailed(const platform::Error& error);
    void imageSaved(const platform::Result<std::string>& saved);
    std::shared_ptr<platform::ImageView> addPage(int index, const std::string& url);
    void showPicture(int index);
    // Loads the pictures of the page `index` and its neighbours; the other pages let theirs go.
    void showImagesNear(int index);
    static constexpr int kNeighboursShown = 1;
    void setChromeHidden(bool hidden);
    void openRecommend(size_t index);
    bool isWebMode() const { return !webImgList.empty(); }

    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::View> titleView;
    std::shared_ptr<platform::LayoutConstraint> titleViewHeight;
    std::shared_ptr<platform::Label> imgTitle;
    std::shared_ptr<platform::TextView> imgContent;
    std::shared_ptr<platform::Label> imgNo;
    std::shared_ptr<platform::Label> allImgNo;
    std::shared_ptr<platform::Button> favorBtn;
    std::shared_ptr<platform::Button> downBtn;
    std::shared_ptr<platform::Button> shareBtn;
    // The star's and the share button's work.
    std::shared_ptr<FavorAndShare> favorAndShare;

    std::optional<PictureList> pictureList;
    std::vector<std::shared_ptr<platform::ImageView>> imgArray;
    std::vector<std::string> imgUrls; // the picture of each page of imgArray
    int imgCount = 0;
    int current = 0;
    bool isShow = false;
    double screenW = 0, screenH = 0;
    int resolution_width = 0, resolution_height = 0;
    BusyOverlay m_busy;
};

} // namespace veltrox
