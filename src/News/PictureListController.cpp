/*
 * Runs a full-screen pager over either a gallery fetched by id or a list of pictures handed over
 * by a web page. viewDidLoad picks the source, sizes the views and has one image view added per
 * picture, at once for a web list or when the gallery request answers. From then on scrolling
 * drives the state: scrollViewDidScroll works out current from the offset, and the caption, the
 * loaded pictures, saving and taps follow it. imgArray and imgUrls grow in step and share the page
 * index; the recommendation page is in neither.
 */
#include "News/PictureListController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/PushedScreen.h"
#include "Common/Views/ScreenKit.h"
#include "News/NewsOpener.h"
#include "News/ReView.h"
#include "News/RecommendView.h"
#include "Service/CmsService.h"
#include "Service/UserService.h"

#include "platform/device/PhotoLibrary.h"
#include "platform/foundation/Bind.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

#include <cstdlib>

namespace veltrox {

namespace {

std::shared_ptr<platform::Button> barButton(platform::Rect frame, const std::string& title,
                                            const std::string& id) {
    auto button = platform::Button::create(platform::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(platform::Color::white());
    button->setTitleFont(platform::Font::systemFont(14));
    button->setAccessibilityIdentifier(id);
    return button;
}

// The order of the tests matters: the const operator[] must not be given a missing key, so
// contains comes first. The string test is there for the callers, whose get<std::string>() throws
// on a value of another type.
bool isText(const nlohmann::json& item, const char* key) {
    return item.is_object() && item.contains(key) && item[key].is_string();
}

} // namespace

void PictureListController::setPagePhotos(const std::string& index, const std::string& list) {
    // The page is outside input: its list goes through the depth-limited JSON reader.
    auto pictures = platform::Json::parse(list);
    // Text that does not parse, a JSON object or number and an empty array all leave the list
    // empty, so isWebMode() is false and viewDidLoad goes by pId instead.
    webImgList =
        pictures.ok() && pictures.value().is_array() ? std::move(pictures).value() : nlohmann::json::array();
    // Kept as read; loadWebImgList checks it against the list.
    webImgIndex = platform::Text::intValue(index);
}

std::shared_ptr<PictureListController> PictureListController::create() {
    return std::shared_ptr<PictureListController>(new PictureListController());
}

// Takes pixels and returns points, each bound belonging to the smaller size: 1135 gives 84, 1136
// gives 110, 1334 gives 120 and 1920 gives 140.
double PictureListController::titleHeightFor(int h) {
    if (h <= 1135) return 84;
    if (h <= 1333) return 110;
    if (h <= 1919) return 120;
    return 140;
}

// An empty list has neither shape, so code past these checks can index an item and count on size()
// - 1 not being negative. Items may hold further keys, which are ignored.
bool PictureListController::isDictionaryList(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return false;
    for (const auto& item : list)
        if (!isText(item, "src") || !isText(item, "des")) return false;
    return true;
}

// One item of another kind rules the list out, so a mix of addresses and dictionaries fails both
// tests.
bool PictureListController::isAddressList(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return false;
    for (const auto& item : list)
        if (!item.is_string()) return false;
    return true;
}

// Later subviews lie over earlier ones, so the pager goes in first and the caption and buttons
// stay above it. The caption's height of 84 is provisional: viewDidLoad replaces it once it has
// read the screen's pixel height.
void PictureListController::loadView() {
    auto bounds = platform::Screen::main().bounds();
    auto root = platform::View::create(bounds);
    root->setBackgroundColor(platform::Color::black());
    scrollView = platform::ScrollView::create(bounds);
    scrollView->setPagingEnabled(true);
    scrollView->setAccessibilityIdentifier("picturePager");
    root->addSubview(scrollView);

    double width = bounds.width();
    titleView = platform::View::create({0, bounds.height() - 84, width, 84});
    titleView->setBackgroundColor(platform::Color::rgb(0, 0, 0, 0.5));
    titleView->setAccessibilityIdentifier("pictureCaption");
    titleViewHeight = platform::LayoutConstraint::create("titleViewHeight", 84);
    titleView->addConstraint(titleViewHeight);
    imgTitle = ScreenKit::label(16, platform::Color::white(), {}, {10, 6, width - 90, 22});
    // The two counter labels meet at width - 48: the right-aligned number ends where the total
    // begins, so "3" and "/12" read as "3/12". On a 320-point screen the number spans 242 to 272
    // and the total 272 to 312.
    imgNo = ScreenKit::label(18, platform::Color::white(), {}, {width - 78, 6, 30, 22});
    imgNo->setTextAlignment(platform::TextAlignment::Right);
    allImgNo = ScreenKit::label(13, platform::Color::white(), {}, {width - 48, 8, 40, 20});
    imgContent = platform::TextView::create({6, 30, width - 12, 50});
    imgContent->setEditable(false);
    imgTitle->setAccessibilityIdentifier("pictureTitle");
    imgContent->setAccessibilityIdentifier("pictureText");
    imgNo->setAccessibilityIdentifier("pictureNumber");
    allImgNo->setAccessibilityIdentifier("pictureCount");
    imgContent->setBackgroundColor(platform::Color::clear());
    imgContent->setTextColor(platform::Color::white());
    for (const auto& part :
         std::vector<std::shared_ptr<platform::View>>{imgTitle, imgNo, allImgNo, imgContent})
        titleView->addSubview(part);
    root->addSubview(titleView);

    auto back = barButton({0, 20, 60, 44}, "返回", "galleryBack");
    back->setImage(platform::Image::named("nav_btn_back"));
    // It has no title because its two images carry the meaning; the selected state decides which
    // one shows.
    favorBtn = barButton({width - 150, 20, 50, 44}, "", "galleryFavor");
    favorBtn->setImage(platform::Image::named("web_favor"));
    favorBtn->setImage(platform::Image::named("web_favored"), platform::ControlState::Selected);
    downBtn = barButton({width - 100, 20, 50, 44}, "保存", "gallerySave");
    shareBtn = barButton({width - 50, 20, 50, 44}, "分享", "galleryShare");
    for (const auto& button : {back, favorBtn, downBtn, shareBtn})
        root->addSubview(button);
    setView(root);

    auto me = self<PictureListController>();
    back->addTarget(me, platform::ControlEvent::TouchUpInside, &PictureListController::doBack);
    favorBtn->addTarget(me, platform::ControlEvent::TouchUpInside, &PictureListController::doFavor);
    downBtn->addTarget(me, platform::ControlEvent::TouchUpInside, &PictureListController::doSave);
    shareBtn->addTarget(me, platform::ControlEvent::TouchUpInside, &PictureListController::doShare);
}

// A non-empty webImgList wins over pId, and with neither set nothing is loaded. The frame of the
// scroll view is set before either load, because addPage takes the size and position of a page
// from its bounds.
void PictureListController::viewDidLoad() {
    auto me = self<PictureListController>();
    PushedScreen::enableSwipeBack(*this, me);
    favorAndShare = FavorAndShare::create(view());
    if (favorInfo && FavorAndShare::isFavoured(favorInfo->fId)) favorBtn->setSelected(true);
    view()->addGestureRecognizer(
        platform::TapGestureRecognizer::create(me, &PictureListController::singleTap));

    auto& screen = platform::Screen::main();
    screenW = screen.bounds().width();
    screenH = screen.bounds().height();
    resolution_width = screen.pixelWidth();
    resolution_height = screen.pixelHeight();
    // The constraint, the frame and the text view have to change together. At 1136 pixels the
    // caption is 110 points high and its text 76, running from 30 to 106 and leaving 4 points at
    // the bottom.
    double height = titleHeightFor(resolution_height);
    titleViewHeight->setConstant(height);
    titleView->setFrame({0, screenH - height, screenW, height});
    imgContent->setFrame({6, 30, screenW - 12, height - 34});

    scrollView->setFrame(screen.bounds());
    scrollView->setDelegate(me);
    imgArray.clear();
    if (isWebMode()) {
        favorBtn->setHidden(true);
        shareBtn->setHidden(true);
        loadWebImgList();
    } else if (!pId.empty()) {
        loadPicList();
    }
}

// Paired with viewWillDisappear, which brings the bar back for the page that comes next.
void PictureListController::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void PictureListController::viewWillDisappear(bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

// ---- Pages ----------------------------------------------------------------------------------------

std::shared_ptr<platform::ImageView> PictureListController::addPage(int index, const std::string& url) {
    // Pages must be added in order from 0: index sets the place on the pager, while showImagesNear
    // and doSave go by the position in imgArray. On a pager 320 points wide, page 3 starts at x =
    // 960. Only the address is stored here; the picture is requested later by showImagesNear.
    double w = scrollView->bounds().width(), h = scrollView->bounds().height();
    auto page = platform::ImageView::create({index * w, 0, w, h});
    page->setContentMode(platform::ContentMode::ScaleAspectFit);
    page->setBackgroundColor(platform::Color::black());
    page->setAccessibilityIdentifier("galleryPicture");
    scrollView->addSubview(page);
    imgArray.push_back(page);
    imgUrls.push_back(url);
    return page;
}

void PictureListController::showImagesNear(int index) {
    // Only the page shown and its neighbours (what a swipe brings in) hold their pictures: a page
    // may list a hundred pictures of 64 MB each once decoded. The others let theirs go, and the
    // loader's memory cache, bounded in bytes, has them back quickly.
    for (int i = 0; i < int(imgArray.size()); ++i) {
        const auto& page = imgArray[size_t(i)];
        // Index 4 keeps pages 3 to 5, and index 0 keeps pages 0 and 1. On the recommendation page
        // the index is one past the last picture, which therefore stays loaded for the swipe back.
        if (std::abs(i - index) <= kNeighboursShown) {
            // Scrolling calls this again and again, so a page that already has its picture is left
            // alone.
            if (!page->image()) platform::RemoteImageViews::setImage(page, imgUrls[size_t(i)]);
        } else {
            // Cancelled before the picture is cleared, so that a load still under way does not
            // refill a page meant to be empty.
            platform::RemoteImageViews::cancel(*page);
            if (page->image()) page->setImage(nullptr);
        }
    }
}

// The busy overlay stays up until a callback hides it, so the success and the failure path both
// have to do so.
void PictureListController::loadPicList() {
    SQLiteUtil::countStatistic("galleryView", pId);
    m_busy.show(view());
    auto me = self<PictureListController>();
    CmsService::getPictureList({{"id", pId}},
                               platform::bindWeak(me, &PictureListController::pictureListLoaded),
                               platform::bindWeak(me, &PictureListController::pictureListFailed));
}

void PictureListController::pictureListFailed(const platform::Error& error) {
    m_busy.hide();
    WiFiUtil::showMessage(error.description);
}

void PictureListController::pictureListLoaded(const PictureList& list) {
    m_busy.hide();
    // Kept as the controller's own copy, since showPicture, openRecommend and doShare read it
    // after this callback has returned.
    pictureList = list;
    imgCount = int(list.imgList.size());
    // All recommendations share one extra page: five pictures and two recommendations make six
    // pages, with the tiles at 5 * w.
    int pages = imgCount + (list.recommend.empty() ? 0 : 1);
    favorAndShare->setShareContent({list.shareTitle, list.shareContent, list.shareUrl, list.sharePic}, pId);
    for (int i = 0; i < imgCount; ++i)
        addPage(i, list.imgList[size_t(i)].img);
    if (!list.recommend.empty()) {
        double w = scrollView->bounds().width(), h = scrollView->bounds().height();
        std::shared_ptr<platform::View> tiles;
        auto me = self<PictureListController>();
        // Two entries get the two-tile view; any other count above zero shows the first entry
        // alone.
        if (list.recommend.size() == 2) {
            auto two = RecommendView::loadFromNib();
            // The view's image and title pointers are weak, but they can be locked here because
            // its tiles hold the shared ones.
            platform::RemoteImageViews::setImage(two->img1.lock(), list.recommend[0].img);
            two->title1.lock()->setText(list.recommend[0].title);
            platform::RemoteImageViews::setImage(two->img2.lock(), list.recommend[1].img);
            two->title2.lock()->setText(list.recommend[1].title);
            two->delegate = me;
            tiles = two;
        } else {
            auto one = ReView::loadFromNib();
            platform::RemoteImageViews::setImage(one->reImg.lock(), list.recommend[0].img);
            one->reTitle.lock()->setText(list.recommend[0].title);
            one->delegate = me;
            tiles = one;
        }
        tiles->setFrame({imgCount * w, -10, w, h});
        scrollView->addSubview(tiles);
    }
    // showPicture needs a valid index, so a gallery with recommendations alone skips it and hides
    // the caption and buttons at once, without waiting for a scroll.
    if (imgCount > 0) {
        showPicture(0);
        current = 0;
        showImagesNear(current);
    } else if (!list.recommend.empty()) {
        setChromeHidden(true);
        titleView->setHidden(true);
    }
    scrollView->setContentSize({pages * scrollView->bounds().width(), 0});
}

// Checks nothing itself: the gallery must have loaded and index must lie between 0 and imgCount -
// 1. Index 2 of 12 pictures reads "3/12".
void PictureListController::showPicture(int index) {
    const PictureInfo& picture = pictureList->imgList[size_t(index)];
    imgTitle->setText(picture.title);
    imgContent->setText(picture.content);
    imgNo->setText(std::to_string(index + 1));
    allImgNo->setText("/" + std::to_string(imgCount));
}

// The back button is not included, so the recommendation page can still be left by it. The web
// branch of scrollViewDidScroll returns before calling this, which keeps the favourite and share
// buttons hidden in that mode.
void PictureListController::setChromeHidden(bool hidden) {
    favorBtn->setHidden(hidden);
    downBtn->setHidden(hidden);
    shareBtn->setHidden(hidden);
}

void PictureListController::loadWebImgList() {
    bool dictionaries = isDictionaryList(webImgList);
    // A list of another shape is shown as an empty gallery.
    if (!dictionaries && !isAddressList(webImgList)) return;
    int count = int(webImgList.size());
    for (int i = 0; i < count; ++i) {
        const auto& item = webImgList[size_t(i)];
        addPage(i, dictionaries ? item["src"].get<std::string>() : item.get<std::string>());
    }
    // An index the page gave outside its list starts on the first picture.
    if (webImgIndex < 0 || webImgIndex >= count) webImgIndex = 0;
    if (dictionaries) {
        imgTitle->setText(webImgList[size_t(webImgIndex)]["des"].get<std::string>());
        imgNo->setText(std::to_string(webImgIndex + 1));
        allImgNo->setText("/" + std::to_string(count));
    }
    current = webImgIndex;
    showImagesNear(current);
    double w = scrollView->bounds().width();
    // The content size is set before the offset so that the offset lies within it. With five
    // pictures, 320-point pages and index 2, the content is 1600 wide and the pager starts at 640.
    scrollView->setContentSize({count * w, 0});
    scrollView->setContentOffset({w * current, 0}, false);
}

void PictureListController::scrollViewDidScroll(platform::ScrollView& pager) {
    double w = pager.bounds().width();
    // Guards the division below against a pager that has no width yet.
    if (w <= 0) return;
    // The cast drops the fraction: with 320-point pages an offset of 319 is page 0 and 320 is page
    // 1. Swiping forward therefore changes the page once the next one is fully in, swiping back as
    // soon as the movement starts.
    int page = int(pager.contentOffset().x / w);
    if (isWebMode()) {
        bool dictionaries = isDictionaryList(webImgList);
        if (!dictionaries && !isAddressList(webImgList)) return;
        // Keeps an offset beyond either end on a real item. The shape checks above have turned
        // away an empty list, so the upper bound is at least 0, as std::clamp requires.
        current = std::clamp(page, 0, int(webImgList.size()) - 1);
        showImagesNear(current);
        imgNo->setText(std::to_string(current + 1));
        allImgNo->setText("/" + std::to_string(webImgList.size()));
        if (dictionaries) imgTitle->setText(webImgList[size_t(current)]["des"].get<std::string>());
        return;
    }
    // Also covers a scroll before the gallery has arrived, when pictureList holds no value for
    // showPicture to read.
    if (imgCount == 0) return;
    current = std::max(0, page);
    showImagesNear(current);
    // The recommendation page has no PictureInfo, so the return has to come before showPicture.
    if (current >= imgCount) {
        setChromeHidden(true);
        titleView->setHidden(true);
        return;
    }
    showPicture(current);
    setChromeHidden(false);
}

// isShow tells what the next tap does, not what is on screen: it starts false while the caption is
// visible, so the first tap slides the caption out and sets it to true.
void PictureListController::singleTap() {
    int webItems = isWebMode() ? int(webImgList.size()) : 0;
    // imgCount stays 0 in web photo mode and webItems is 0 in gallery mode, so only the limit of
    // the current mode counts. In a gallery of five the recommendation page has current 5 and
    // ignores the tap, as does a gallery that is still loading.
    if (current >= imgCount && current >= webItems) return;
    double height = titleView->frame().height();
    auto caption = titleView;
    bool show = isShow;
    // Unhidden before sliding in, but hidden only after sliding out, in the completion below;
    // otherwise the movement would not be seen.
    if (show) caption->setHidden(false);
    double top = show ? screenH - height : screenH;
    platform::View::animate(
        {0.2, 0, platform::AnimationCurve::Linear},
        [caption, top, height] {
            auto frame = caption->frame();
            caption->setFrame({frame.x(), top, frame.width(), height});
        },
        platform::bindWeak(caption,
                           [show](platform::View& view) {
                               if (!show) view.setHidden(true);
                           }),
        caption);
    isShow = !isShow;
}

// ---- Favourite, save, share -----------------------------------------------------------------------

void PictureListController::doFavor() {
    // Without a favorInfo from the opener the tap has no effect.
    if (favorInfo) favorAndShare->toggleFavor(favorBtn, *favorInfo);
}

void PictureListController::doSave() {
    // The recommendation page has no entry in imgArray: there current equals its size, and nothing
    // is saved.
    if (current < 0 || size_t(current) >= imgArray.size()) return;
    auto image = imgArray[size_t(current)]->image();
    // A picture that has not arrived yet cannot be saved.
    if (!image) return;
    platform::PhotoLibrary::shared().saveImage(
        image, platform::bindWeak(self<PictureListController>(), &PictureListController::imageSaved));
}

void PictureListController::imageSaved(const platform::Result<std::string>& saved) {
    if (!saved.ok()) {
        WiFiUtil::showMessage(saved.error().description);
        return;
    }
    WiFiUtil::showMessage("图片已保存");
    // Counted only after a successful save, so failures do not add to the statistic.
    SQLiteUtil::countStatistic("imgDown", pId);
}

void PictureListController::doShare() {
    // pictureListLoaded supplies the share content, so nothing opens before it has run, nor for a
    // gallery whose sharePic is empty.
    if (pictureList && !pictureList->sharePic.empty()) favorAndShare->openSharePanel();
}

// ---- Recommendations and back ---------------------------------------------------------------------

void PictureListController::doRecommend() {
    openRecommend(0);
}

void PictureListController::btn1OnClick() {
    openRecommend(0);
}

void PictureListController::btn2OnClick() {
    openRecommend(1);
}

void PictureListController::openRecommend(size_t index) {
    // Index 1 comes from the second tile and needs two recommendations; the check also covers a
    // list that has not loaded.
    if (!pictureList || index >= pictureList->recommend.size()) return;
    const std::string id = pictureList->recommend[index].rId;
    NewsOpener::openGallery(navigationController(), id, NewsOpener::galleryFavor(id));
}

void PictureListController::doBack() {
    CmsService::cancelRequst();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

} // namespace veltrox
