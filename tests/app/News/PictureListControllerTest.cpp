// The picture gallery against the peer's galleries (galleries.json: 20015 has three pictures and two
// recommendations, 20016 two pictures and one, 20017 one picture, three and no share picture) and
// in web photo mode.
#include "tests/apphelp/AppUnderTest.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/ShareView.h"
#include "News/NewsOpener.h"
#include "News/PictureListController.h"
#include "News/ReView.h"
#include "News/RecommendView.h"

#include "platform/device/PhotoLibrary.h"
#include "platform/device/ShareKit.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "tests/support/PageServer.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// Runs the gallery page inside the started app and checks it from outside: by what shows on
// screen, what the peer received and what the local stores hold. A test opens the page with
// openGallery(), which has it ask the peer for a gallery by id, or with openWeb(), which hands
// over a photo list as JSON text; both keep the page in `gallery`. The static lookups search the
// screen anew at each call, so a null or empty answer means that the view does not show just then.
// A scripted reply has to be set before the action that sends its request.
class PictureListTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    void openGallery(const std::string& id) {
        // Counted before the page opens, because a test may open several galleries: waiting for
        // "more than before" cannot be satisfied by the request of an earlier one.
        size_t before = app.peer.requests("IF00041002").size();
        app.showInTab(platform::ViewController::create());
        NewsOpener::openGallery(app.nav, id, NewsOpener::galleryFavor(id));
        app.advanceHalfSecond();
        gallery = std::dynamic_pointer_cast<PictureListController>(app.nav->topViewController());
        // A failed ASSERT leaves only this helper; the calling test goes on, with `gallery` null.
        ASSERT_TRUE(gallery);
        ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00041002").size() > before; }));
        ASSERT_TRUE(app.env.runUntilIdle());
        app.advanceHalfSecond();
    }
    // Takes the index as a number and the list as JSON, and passes both on as text, as the opener
    // expects them. Unlike openGallery() it waits for no request, since a usable list is shown
    // without asking the peer.
    void openWeb(const json& list, int index, const std::string& pId = "") {
        app.showInTab(platform::ViewController::create());
        NewsOpener::openWebPhotos(app.nav, pId, std::to_string(index), list.dump());
        app.advanceHalfSecond();
        gallery = std::dynamic_pointer_cast<PictureListController>(app.nav->topViewController());
        ASSERT_TRUE(gallery);
    }
    static std::shared_ptr<platform::ScrollView> pager() {
        return std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId("picturePager"));
    }
    // Pages count from 0. The offset is set without animation, so the counter and the texts can be
    // read straight afterwards.
    void scrollTo(int page) { pager()->setContentOffset({page * pager()->bounds().width(), 0}); }
    // Scrolls to the last page, the recommendations' tiles.
    void showTiles() {
        // The page count is the content width over the page width: gallery 20015 is 4 pages wide,
        // so its tiles are on page 3.
        scrollTo(int(pager()->contentSize().width / pager()->bounds().width()) - 1);
        app.advanceHalfSecond();
    }
    // The pager's pages: one picture each, then the recommendations' tiles.
    static std::vector<std::shared_ptr<platform::ImageView>> pictures() {
        // Keeps the pager's order, so that an index here is also the page number. The static cast
        // relies on the identifier being given to image views only.
        std::vector<std::shared_ptr<platform::ImageView>> found;
        for (const auto& view : pager()->subviews())
            if (view->accessibilityIdentifier() == "galleryPicture")
                found.push_back(std::static_pointer_cast<platform::ImageView>(view));
        return found;
    }
    // Tells which layout the last page has: RecommendView for two recommendations, ReView for one
    // or three, null when the pager holds no view of the asked type.
    template <typename T> static std::shared_ptr<T> tiles() {
        for (const auto& view : pager()->subviews())
            if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
        return nullptr;
    }
    // The title shown on the recommended gallery's tile whose button is `id` ("" when none shows).
    static std::string tileTitle(const char* id) {
        auto tile = platform::Inspector::findId(id);
        if (!tile) return "";
        // A title belongs to the button when both have the same parent, which makes their frames
        // comparable, and when the middle of the label lies within the button's frame.
        for (const auto& label : platform::Inspector::findAll<platform::Label>())
            if (label->superview() == tile->superview() && tile->frame().contains(label->frame().center()))
                return label->text();
        return "";
    }
    // The text the page shows in the view `id`, "" when it does not show.
    static std::string textOf(const char* id) {
        // A view that shows but has no text gives "" as well, so this alone does not prove that a
        // view is gone.
        auto view = platform::Inspector::findId(id);
        return view ? view->displayedText() : "";
    }
    static std::pair<std::string, std::string> counter() {
        return {textOf("pictureNumber"), textOf("pictureCount")};
    }
    static std::shared_ptr<platform::View> caption() { return platform::Inspector::findId("pictureCaption"); }
    static std::shared_ptr<platform::Button> button(const char* id) {
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId(id));
    }
    // True only when all three buttons are gone. Expecting it to be false therefore proves no more
    // than that at least one of them shows.
    static bool chromeHidden() {
        return !button("galleryFavor") && !button("gallerySave") && !button("galleryShare");
    }
    // A tap on the page beside its pictures' caption and its recommendations' tiles.
    void tapPage() {
        ASSERT_TRUE(platform::Inspector::tapAt({10, platform::Screen::main().bounds().height() / 2}));
        EXPECT_EQ(app.nav->topViewController(), gallery) << "the tap opened nothing";
    }
    static void press(const char* id) { ASSERT_TRUE(platform::Inspector::tap(button(id))); }
    // Adds up the counts (third column) of the rows with this name and type. It opens and closes
    // the shared database itself, so it is called outside a test's own open and close. A read that
    // yields nothing counts as 0.
    size_t counted(const std::string& name, const std::string& typeId) const {
        auto& db = SQLiteUtil::sharedInstance();
        db.openDataBase();
        size_t n = 0;
        for (auto& row : db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{}))
            if (row.size() >= 3 && row[0] == name && row[1] == typeId) n += std::stoul(row[2]);
        db.closeDataBase();
        return n;
    }

    AppUnderTest app;
    // The page opened last by a helper. Being shared, it outlives app.pop() and stays until the
    // next helper call replaces it.
    std::shared_ptr<PictureListController> gallery;
};

TEST_F(PictureListTest, PagesThroughPicturesToTheRecommendations) {
    openGallery("20015");
    // The whole body is compared, here and in the other request checks, so a field too many fails
    // just as a missing one does.
    EXPECT_EQ(app.peer.requests("IF00041002")[0].body, (json{{"id", "20015"}}));
    EXPECT_EQ(counted("galleryView", "20015"), 1u);
    ASSERT_TRUE(pager());
    double w = pager()->bounds().width();
    // Three pictures and one page that holds both recommendations.
    EXPECT_EQ(pager()->contentSize().width, 4 * w);
    EXPECT_EQ(pictures().size(), 3u);
    EXPECT_EQ(counter(), (std::pair<std::string, std::string>{"1", "/3"}));
    EXPECT_EQ(textOf("pictureTitle"), "城市夜景 | 灯火里的站台");
    EXPECT_EQ(textOf("pictureText"), "晚上十点的换乘大厅，最后一班列车即将进站。");

    scrollTo(1);
    EXPECT_EQ(counter(), (std::pair<std::string, std::string>{"2", "/3"}));
    EXPECT_EQ(textOf("pictureText"), "高架区段的夜色，远处是城市的天际线。");
    scrollTo(3);
    // Page 3 is the tiles' page. Arriving there takes away the buttons and the caption; going back
    // to a picture returns the buttons alone.
    EXPECT_TRUE(chromeHidden());
    EXPECT_FALSE(caption());
    tapPage(); // ignored on the recommendation page
    app.advanceHalfSecond();
    EXPECT_FALSE(caption());
    scrollTo(2);
    EXPECT_FALSE(chromeHidden());
    EXPECT_FALSE(caption()) << "only a tap brings the caption back";
    // The tap on the recommendations changed nothing: the next one still hides the caption.
    tapPage();
    app.advanceHalfSecond();
    EXPECT_FALSE(caption());
    tapPage();
    app.advanceHalfSecond();
    EXPECT_TRUE(caption());
    EXPECT_EQ(counter(), (std::pair<std::string, std::string>{"3", "/3"}));

    ASSERT_TRUE(tiles<RecommendView>());
    showTiles();
    EXPECT_EQ(tileTitle("recommendBtn2"), "地铁里的艺术墙");
    press("recommendBtn2");
    app.advanceHalfSecond();
    auto next = std::dynamic_pointer_cast<PictureListController>(app.nav->topViewController());
    ASSERT_TRUE(next && next != gallery);
    // The second tile leads to a new page on top of this one, with the recommended gallery's own
    // id and favourite details.
    EXPECT_EQ(next->pId, "20017");
    EXPECT_EQ(next->favorInfo->subType, "1");
}

// Any number of recommendations other than the two that fill a RecommendView is covered here by
// one and by three: both end in a ReView, whose single button is "reBtn". The tile's title is the
// one gallery 20015 shows above its first picture.
TEST_F(PictureListTest, OneOrThreeRecommendationsEndWithOneTile) {
    for (const char* id : {"20016", "20017"}) {
        openGallery(id);
        ASSERT_TRUE(tiles<ReView>()) << id;
        showTiles();
        EXPECT_EQ(tileTitle("reBtn"), "城市夜景 | 灯火里的站台") << id;
        app.pop();
    }
    // 20017 has no share picture: sharing does nothing.
    openGallery("20017");
    press("galleryShare");
    EXPECT_FALSE(platform::Inspector::find<ShareView>());
}

// A recommended gallery's long title shows whole in the lines it needs under its picture, inside its
// tile's button; the second of two tiles starts below the first one's title.
TEST_F(PictureListTest, LongRecommendedTitlesShowWholeUnderTheirPictures) {
    const std::string first =
        "地铁站台夜景：灯火通明的换乘大厅里，末班车前最后一批乘客匆匆赶路，摄影师用镜头记录下城市深夜的温度";
    const std::string second =
        "高架区段的清晨：第一班列车驶过跨江大桥，江面薄雾未散，远处的城市天际线在晨光里慢慢亮起来";
    // Titles and buttons go together by index: titles[0] is expected on buttons[0].
    struct Case {
        std::vector<std::string> titles;
        std::vector<const char*> buttons;
    };
    // Two titles give the layout with two tiles, one title the layout with a single tile, so both
    // are measured with long text.
    const Case cases[] = {{{first, second}, {"recommendBtn1", "recommendBtn2"}}, {{first}, {"reBtn"}}};
    for (const auto& c : cases) {
        json recommend = json::array();
        for (size_t i = 0; i < c.titles.size(); ++i)
            recommend.push_back({{"id", std::to_string(20016 + i)}, {"title", c.titles[i]}, {"img", ""}});
        // This reply stands in for the peer's own galleries, so the id "1" asked for below has no
        // meaning. The one picture puts the tiles on page 1, where showTiles() has to scroll to
        // them.
        app.peer.script("IF00041002",
                        peer::Script::body({{"imgList", {{{"title", "夜色"}, {"content", ""}, {"img", ""}}}},
                                            {"recommend", recommend},
                                            {"sharePic", ""}}));
        openGallery("1");
        showTiles();
        double below = 0;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            auto title = platform::Inspector::findText(c.titles[i]);
            ASSERT_TRUE(title) << c.titles[i];
            for (const auto& mark : platform::Inspector::marks())
                EXPECT_FALSE(mark.view == title) << mark.line();
            EXPECT_EQ(tileTitle(c.buttons[i]), c.titles[i]);
            // The frames of button and title can be compared directly, because tileTitle() has
            // just matched the two under one parent.
            auto tile = button(c.buttons[i])->frame();
            EXPECT_LE(tile.y(), title->frame().y()) << c.buttons[i];
            EXPECT_GE(tile.maxY(), title->frame().maxY())
                << c.buttons[i] << ": the button takes in the title";
            // `below` starts at 0 and then holds the bottom edge of the tile before, so from the
            // second tile on this proves that the tiles do not overlap.
            EXPECT_GE(tile.y(), below) << c.buttons[i] << ": below the tile before it";
            below = tile.maxY();
        }
        app.pop();
    }
}

// With no pictures the tiles are page 0. The page must therefore hide its buttons and caption on
// opening, without a scroll to set that off, and a tap must not bring them in.
TEST_F(PictureListTest, AGalleryOfRecommendationsOnlyHidesItsChromeAndIgnoresTaps) {
    app.peer.script("IF00041002",
                    peer::Script::body({{"imgList", json::array()},
                                        {"recommend", {{{"id", "20015"}, {"title", "灯火"}, {"img", ""}}}},
                                        {"sharePic", ""}}));
    openGallery("1");
    EXPECT_TRUE(chromeHidden());
    EXPECT_FALSE(caption());
    tapPage();
    app.advanceHalfSecond();
    EXPECT_FALSE(caption());
    EXPECT_TRUE(chromeHidden());
}

TEST_F(PictureListTest, TapsToggleTheCaptionArea) {
    openGallery("20015");
    // Kept in a variable, because caption() finds nothing once the area is hidden, while its frame
    // still has to be read then.
    auto area = caption();
    ASSERT_TRUE(area);
    double screenH = platform::Screen::main().bounds().height(), height = area->frame().height();
    tapPage();
    // The two steps enclose the end of the slide: after 0.19 s the caption still shows, after 0.19
    // + 0.02 = 0.21 s it is gone.
    app.env.advance(0.19);
    EXPECT_TRUE(caption());
    app.env.advance(0.02);
    EXPECT_FALSE(caption());
    // Hidden means moved down until its top touches the lower edge of the screen; shown again, its
    // lower edge rests there, at screen height less its own height.
    EXPECT_EQ(area->frame().y(), screenH);
    tapPage();
    app.env.advance(0.21);
    EXPECT_TRUE(caption());
    EXPECT_EQ(area->frame().y(), screenH - height);
}

TEST_F(PictureListTest, FavouringFollowsTheServer) {
    openGallery("20015");
    press("galleryFavor");
    ASSERT_TRUE(app.waitFor([&] { return app.shows("收藏成功"); }));
    EXPECT_EQ(app.peer.requests("IF00021015")[0].body,
              (json{{"mainType", "0"}, {"subType", "1"}, {"id", "20015"}, {"status", "0"}}));
    auto& db = SQLiteUtil::sharedInstance();
    db.openDataBase();
    // The local row is there once the peer has accepted the favourite and the success message
    // shows.
    EXPECT_FALSE(db.getFavor("20015").empty());
    db.closeDataBase();

    app.peer.script("IF00021015", peer::Script::rejection("09999", "收藏服务忙"));
    app.advanceHalfSecond(); // the busy overlay fades
    press("galleryFavor");
    // The button turns on the press, before any reply. It was selected by the first favourite, so
    // it is off here, and the rejection has to turn it on again.
    EXPECT_FALSE(button("galleryFavor")->isSelected());
    ASSERT_TRUE(app.waitFor([&] { return app.shows("收藏服务忙"); }));
    EXPECT_TRUE(button("galleryFavor")->isSelected()); // back as before the tap
}

// The order matters: the press sends the request while the account is still there, and the account
// is removed before the reply is handled. The success message still appears, but no row may be
// written for a missing account.
TEST_F(PictureListTest, WithoutAnAccountAFavouriteWritesNoLocalRow) {
    openGallery("20015");
    app.peer.script("IF00021015", peer::Script::body(json::object()));
    press("galleryFavor");
    platform::UserDefaults::standard().removeObject("userAccount"); // logged off while the change runs
    ASSERT_TRUE(app.waitFor([&] { return app.shows("收藏成功"); }));
    auto& db = SQLiteUtil::sharedInstance();
    db.openDataBase();
    EXPECT_TRUE(db.getFavor("20015").empty());
    db.closeDataBase();
}

TEST_F(PictureListTest, SavesThePictureShownAndSharesTheGallery) {
    platform::ShareKit::shared().registerApp("test");
    openGallery("20015");
    // Saving takes the picture on screen, so its image has to have arrived first. at() throws when
    // there is no page, where [] would read past the end.
    ASSERT_TRUE(app.waitFor([&] { return pictures().at(0)->image() != nullptr; }));
    press("gallerySave");
    ASSERT_TRUE(app.waitFor([&] { return app.shows("图片已保存"); }));
    EXPECT_EQ(platform::SimulatedPhotoLibrary::savedPhotos().size(), 1u);
    EXPECT_EQ(counted("imgDown", "20015"), 1u);

    press("galleryShare");
    ASSERT_TRUE(platform::Inspector::find<ShareView>());
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("shareWB")));
    // Choosing a service closes the sheet at once, while the share itself arrives later and has to
    // be waited for.
    EXPECT_FALSE(platform::Inspector::find<ShareView>());
    ASSERT_TRUE(app.waitFor([] { return !platform::SimulatedShareService::shares().empty(); }));
    const auto& shared = platform::SimulatedShareService::shares().back();
    EXPECT_EQ(shared.platform, "sina");
    EXPECT_EQ(shared.content.text,
              "夜色中的地铁站台，一组图片带你看。 " + app.peer.webBaseUrl() + "/pages/gallery/20015.html");
    // One share is counted twice over: under the gallery's id, and under the service, which is
    // called "weibo" here but "sina" in the share kit.
    EXPECT_EQ(counted("share", "20015"), 1u);
    EXPECT_EQ(counted("shareClient", "weibo"), 1u);
}

TEST_F(PictureListTest, WebPhotosShowThePagesPictures) {
    json photos = json::array();
    for (int i = 0; i < 3; ++i)
        photos.push_back(
            {{"src", "http://127.0.0.1:1/" + std::to_string(i) + ".jpg"}, {"des", "图" + std::to_string(i)}});
    // The index counts from 0, so 2 opens the third picture and the counter reads 3. A content id
    // is passed too, yet the list wins and the peer is not asked.
    openWeb(photos, 2, "10231");
    EXPECT_TRUE(app.peer.requests("IF00041002").empty());
    EXPECT_EQ(pictures().size(), 3u);
    EXPECT_EQ(pager()->contentOffset().x, 2 * pager()->bounds().width());
    EXPECT_EQ(textOf("pictureTitle"), "图2");
    EXPECT_EQ(counter(), (std::pair<std::string, std::string>{"3", "/3"}));
    EXPECT_FALSE(button("galleryFavor"));
    EXPECT_FALSE(button("galleryShare"));
    scrollTo(0);
    EXPECT_EQ(textOf("pictureTitle"), "图0");
    EXPECT_FALSE(button("galleryFavor"));
    app.pop();

    // A list may also hold bare addresses in place of objects with "src" and "des".
    json addresses = json::array();
    for (int i = 0; i < 7; ++i)
        addresses.push_back("http://127.0.0.1:1/" + std::to_string(i) + ".jpg");
    openWeb(addresses, 0);
    scrollTo(2);
    EXPECT_EQ(counter(), (std::pair<std::string, std::string>{"3", "/7"}));
}

TEST_F(PictureListTest, ABadWebListOpensAnEmptyGalleryAndANonListFallsBackToTheContentId) {
    // One unusable entry empties the whole gallery: in the second case the good address beside the
    // empty object is dropped too. An index outside the list starts at the first picture and is
    // not moved to the nearest one: 9 in a list of two gives page 0, not page 1, and so does -3.
    struct Case {
        json list;
        int index;
        size_t pages;
        int current;
    } cases[] = {
        {json::array({{{"src", 1}, {"des", "x"}}}), 0, 0, 0},
        {json::array({"http://127.0.0.1:1/a.jpg", json::object()}), 0, 0, 0},
        {json::array({"http://127.0.0.1:1/a.jpg", "http://127.0.0.1:1/b.jpg"}), 9, 2, 0},
        {json::array({"http://127.0.0.1:1/a.jpg"}), -3, 1, 0},
    };
    for (const auto& c : cases) {
        openWeb(c.list, c.index);
        EXPECT_EQ(pictures().size(), c.pages) << c.list.dump();
        EXPECT_EQ(pager()->contentOffset().x, c.current * pager()->bounds().width()) << c.list.dump();
        app.pop();
    }
    EXPECT_TRUE(app.peer.requests("IF00041002").empty());

    app.showInTab(platform::ViewController::create());
    // Text that is no list makes the content id count: it is requested as a gallery id.
    NewsOpener::openWebPhotos(app.nav, "20015", "0", "not json");
    ASSERT_TRUE(app.waitFor([&] { return !app.peer.requests("IF00041002").empty(); }));
    EXPECT_EQ(app.peer.requests("IF00041002")[0].body, (json{{"id", "20015"}}));
}

TEST_F(PictureListTest, APageOfManyPicturesHoldsOnlyThoseAroundTheOneShown) {
    // Each picture is 1 MB once decoded; the memory cache may keep three.
    platform::Canvas canvas({512, 512});
    canvas.setFillColor(platform::Color::rgb(200, 40, 40));
    canvas.fillRect(platform::Rect(0, 0, 512, 512));
    auto png = canvas.makeImage()->pngData();
    platform::test::PageServer server;
    json addresses = json::array();
    for (int i = 0; i < 40; ++i) {
        std::string path = "/photo" + std::to_string(i) + ".png";
        server.file(path, std::string(png.value().begin(), png.value().end()), "image/png");
        addresses.push_back(path);
    }
    server.start();
    // A second pass, since url() is called only after the server has started.
    for (auto& address : addresses)
        address = server.url(address.get<std::string>());
    auto loader = platform::RemoteImageLoader::shared();
    // 512 x 512 pixels of 4 bytes are 1,048,576 bytes, so three pictures take 3,145,728.
    const uint64_t threePictures = 3 * 512 * 512 * 4;
    loader->setMemoryLimit(threePictures);

    // The page numbers whose image view holds an image at this moment.
    auto holding = [&] {
        std::vector<int> pages;
        auto shown = pictures();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->image()) pages.push_back(int(i));
        return pages;
    };
    // Requests for all 40 photos together, so a second request for the same photo would show up
    // too.
    auto fetched = [&] {
        int hits = 0;
        for (int i = 0; i < 40; ++i)
            hits += server.hits("/photo" + std::to_string(i) + ".png");
        return hits;
    };
    openWeb(addresses, 10);
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(holding(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(fetched(), 3);
    // A jump of twenty pages: the three around page 30 are loaded, the earlier three let go, and
    // the pages passed over are not fetched, which makes 3 + 3 = 6 requests.
    scrollTo(30);
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(holding(), (std::vector<int>{29, 30, 31}));
    EXPECT_EQ(fetched(), 6);
    EXPECT_LE(loader->memoryBytes(), threePictures);
    // Back again: the pictures come from the disk cache, not the server.
    scrollTo(10);
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(holding(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(fetched(), 6);
    // The loader is shared, so the small limit would otherwise stay in force after this test.
    loader->setMemoryLimit(platform::RemoteImageLoader::kDefaultMemoryLimit);
}

// Opened without the helper, which would wait for a request that must not come. The page still
// appears and the app comes to rest.
TEST_F(PictureListTest, NothingToShowSendsNothing) {
    app.showInTab(platform::ViewController::create());
    NewsOpener::openGallery(app.nav, "", nullptr);
    app.advanceHalfSecond();
    EXPECT_TRUE(std::dynamic_pointer_cast<PictureListController>(app.nav->topViewController()));
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_TRUE(app.peer.requests("IF00041002").empty());
}

} // namespace
} // namespace veltrox::test
