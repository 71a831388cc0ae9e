/*
 * Tests the advert shown over the key window before the app goes on: its countdown, its end, its
 * pauses and the page its button opens. The fixture launches the app, and each test shows an
 * advert with an Owner as delegate. Advancing virtual time drives the ticks; the Owner records
 * them, removes the advert at the end and opens its page on the navigation controller. The helpers
 * read picture and video adverts alike, though the video's controls need a search of their own.
 */
#include "tests/apphelp/AppHarness.h"
#include "tests/apphelp/OnScreen.h"

#include "WiFi/AdvertPage.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/WebViewController.h"

#include "platform/device/MediaPlayer.h"
#include "platform/device/MediaPlayerView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using Kind = CreativeSelection::Kind;

// Stands in for the screen that owns the advert. It records what the advert reports, and its
// navigation controller must be set before a tap can open a page.
class Owner : public AdvertPrerollDelegate {
public:
    std::vector<int> countdown;
    int finished = 0;
    std::shared_ptr<platform::NavigationController> navigation;

    void advertPreroll_didCountDownTo(AdvertPreroll&, int playIndex) override {
        countdown.push_back(playIndex);
    }
    void advertPrerollDidFinish(AdvertPreroll& preroll) override {
        ++finished;
        // The advert is taken down from inside its own callback, so by the time advance returns in
        // a test, finished is 1 and the view is already gone.
        preroll.remove();
    }
    bool advertPrerollOpenPage(AdvertPreroll& preroll) override {
        return AdvertPage::open(navigation, preroll.fields());
    }
};

class AdvertPrerollTest : public testing::Test {
protected:
    AdvertPrerollTest() {
        app.launch();
        // The stack starts with one root controller, so a size of 2 means that the advert's page
        // was pushed.
        owner->navigation = platform::NavigationController::create(platform::ViewController::create());
        platform::Window::keyWindow()->setRootViewController(owner->navigation);
        // The same address as in the video test, whose countdown therefore starts at 15.
        platform::SimulatedMedia::setDuration("http://127.0.0.1:9/ad.mp4", 15);
    }

    // The ticks until the owner heard the end; the countdown shown after each.
    std::vector<std::string> runToTheEnd() {
        // The value before the first tick is included, so a picture gives eight entries: "6" down
        // to "0", then "gone".
        std::vector<std::string> shown{countdown()};
        // The limit of 30 ticks ends the loop for an advert that never finishes; the longest run
        // expected here takes 16.
        for (int tick = 0; tick < 30 && owner->finished == 0; ++tick) {
            app.advance(1.0);
            shown.push_back(owner->finished ? "gone" : countdown());
        }
        return shown;
    }
    // The advert as the screen shows it, a picture or a video; nullptr while none shows.
    static std::shared_ptr<platform::View> advert() {
        auto picture = platform::Inspector::findId("advertImage");
        return picture ? picture : platform::Inspector::findId("advertVideo");
    }
    // The view of accessibility id `id` on the video's overlay, which turns a quarter with the
    // player's view: the inspector places views by their frames, untransformed, so it finds the
    // overlay's controls outside the window.
    std::shared_ptr<platform::View> onVideo(const std::string& id) const {
        auto movie = app.delegate()->movie;
        if (!movie || !platform::Inspector::findId("advertVideo")) return nullptr;
        // Walks the view tree from the player's view with a stack instead of asking the inspector
        // for the id. Only the matching view's own hidden flag is checked, so a control under a
        // hidden parent would still be returned.
        std::vector<std::shared_ptr<platform::View>> left{movie->view()};
        while (!left.empty()) {
            auto view = left.back();
            left.pop_back();
            if (view->accessibilityIdentifier() == id && !view->isHidden()) return view;
            for (const auto& sub : view->subviews())
                left.push_back(sub);
        }
        return nullptr;
    }
    // The countdown the advert shows ("<no advertCountdown>" while none shows).
    std::string countdown() const {
        // A video's label is tried first; for a picture onVideo gives nullptr and the text is read
        // from the advert view below.
        if (auto label = std::dynamic_pointer_cast<platform::Label>(onVideo("advertCountdown")))
            return label->text();
        auto advertShown = advert();
        return advertShown ? textOf(*advertShown, "advertCountdown") : "<no advert>";
    }
    // The "详细了解" button over the advert, nullptr while none shows.
    std::shared_ptr<platform::Button> learnMore() const {
        // The overlay's button comes first for the same reason as the countdown; a picture's
        // button is found by the inspector.
        if (auto onTheVideo = onVideo("advertLearnMore"))
            return std::dynamic_pointer_cast<platform::Button>(onTheVideo);
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("advertLearnMore"));
    }
    bool onWindow(const std::shared_ptr<platform::View>& view) {
        return view && view->superview() == platform::Window::keyWindow();
    }

    AppHarness app;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(AdvertPrerollTest, APictureCountsSixToZeroAndGoesAtTheSeventhTick) {
    AdvertSlotFields fields{"", "adv1", "广告", "http://127.0.0.1:9/ad.png"};
    auto preroll = AdvertPreroll::show({Kind::Image, fields.img, true}, fields, owner);
    // Held in a variable so that its superview can still be checked after the advert has been
    // removed.
    auto view = platform::Inspector::findId("advertImage");
    EXPECT_TRUE(onWindow(view));
    EXPECT_TRUE(platform::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(app.screenShows(AdvertPreroll::kCaption));
    EXPECT_FALSE(learnMore()); // no page
    EXPECT_FALSE(view->isUserInteractionEnabled());

    // The end comes one tick after "0" is shown, so zero stays up for a full second. The owner
    // hears 5 to 0 only: the starting 6 is shown but not reported.
    EXPECT_EQ(runToTheEnd(), (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "0", "gone"}));
    EXPECT_EQ(owner->countdown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(onWindow(view));
    EXPECT_FALSE(advert());
    EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
    // The countdown has stopped: later seconds tell the owner nothing more.
    app.advance(3.0);
    EXPECT_EQ(owner->countdown.size(), 6u);
    EXPECT_EQ(owner->finished, 1);
}

TEST_F(AdvertPrerollTest, AVideoCountsFifteenToZeroAndGoesAtTheSixteenthTick) {
    AdvertSlotFields fields{"http://127.0.0.1:9/page", "adv2", "视频", "http://127.0.0.1:9/ad.mp4"};
    auto preroll = AdvertPreroll::show({Kind::Video, fields.img, true}, fields, owner);
    ASSERT_TRUE(platform::Inspector::findId("advertVideo"));
    EXPECT_FALSE(platform::Inspector::findId("advertImage"));
    // This copy keeps the player alive after the delegate drops its own, so the last check can
    // still ask where its view is.
    auto movie = app.delegate()->movie;
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->isPlaying());
    EXPECT_TRUE(onWindow(movie->view()));
    // The player's view is turned a quarter, so its untransformed width runs along the window's
    // height.
    EXPECT_EQ(movie->view()->bounds().size.width, platform::Window::keyWindow()->bounds().size.height);
    ASSERT_TRUE(learnMore());

    auto shown = runToTheEnd();
    // Fifteen seconds give 17 entries: "15" at index 0, "0" at index 15 after the fifteenth tick,
    // and "gone" at 16.
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(shown.front(), "15");
    EXPECT_EQ(shown[15], "0");
    EXPECT_EQ(shown[16], "gone");
    EXPECT_EQ(app.delegate()->movie, nullptr);
    EXPECT_FALSE(onWindow(movie->view()));
}

TEST_F(AdvertPrerollTest, TheFallbackIsTheAppsOwnPictureWithoutAPage) {
    for (Kind kind : {Kind::Fallback, Kind::Nothing}) {
        // The page address is filled in on purpose: for these kinds it must not bring up the
        // button.
        AdvertSlotFields fields{"http://127.0.0.1:9/stale", "adv", "", ""};
        auto preroll = AdvertPreroll::show({kind, "", false}, fields, owner);
        EXPECT_TRUE(platform::Inspector::findId("advertImage"));
        EXPECT_FALSE(platform::Inspector::findId("advertVideo"));
        EXPECT_FALSE(learnMore());
        EXPECT_EQ(countdown(), "6");
        preroll->remove();
        // A second remove must do no harm, and the window must be clear before the next kind is
        // shown.
        preroll->remove();
    }
}

TEST_F(AdvertPrerollTest, TicksWaitInTheBackgroundAndWhileTheAdvertsPageIsOpen) {
    AdvertSlotFields fields{"http://127.0.0.1:9/page", "adv3", "标题", "http://127.0.0.1:9/ad.png"};
    auto preroll = AdvertPreroll::show({Kind::Image, fields.img, true}, fields, owner);
    auto view = advert();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isUserInteractionEnabled());

    app.advance(1.0);
    // The ten seconds in the background are dropped, not made up later: 5 before, still 5 after,
    // and 4 at the next tick in front.
    app.delegate()->isBackground = true;
    app.advance(10.0);
    EXPECT_EQ(countdown(), "5");
    app.delegate()->isBackground = false;
    app.advance(1.0);
    EXPECT_EQ(countdown(), "4");

    // Fetched once and kept, since its state is checked again after the tap, when the page is open
    // and the advert lies behind it.
    auto button = learnMore();
    ASSERT_TRUE(platform::Inspector::tap(button));
    EXPECT_FALSE(app.delegate()->isPlay);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_EQ(owner->navigation->viewControllers().size(), 2u);
    auto page = std::dynamic_pointer_cast<WebViewController>(owner->navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, "http://127.0.0.1:9/page");
    ASSERT_TRUE(page->hasFavorInfo());
    // The page's favourite entry takes its id and picture from the advert's slot fields.
    EXPECT_EQ(page->favorInfo()->fId, "adv3");
    EXPECT_EQ(page->favorInfo()->sharePic, "http://127.0.0.1:9/ad.png");
    EXPECT_EQ(platform::Window::keyWindow()->subviews().front(), view); // at the back

    app.advance(60.0);
    // Leaving the page: the browser lets the advert play on, the screen brings it to the front.
    owner->navigation->popViewControllerAnimated(false);
    // The test sets this flag itself in place of the browser; opening the page had cleared it, and
    // the count resumes from 4 once it is set.
    app.delegate()->isPlay = true;
    preroll->bringToFront();
    EXPECT_EQ(platform::Window::keyWindow()->subviews().back(), view);
    EXPECT_EQ(countdown(), "4") << "a minute on the page counted nothing";
    app.advance(1.0);
    EXPECT_EQ(countdown(), "3");
    preroll->remove();
}

TEST_F(AdvertPrerollTest, AnAdvertsLinkOpensOnlyAWebPage) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)"}) {
        AdvertSlotFields fields{url, "adv4", "标题", "http://127.0.0.1:9/ad.png"};
        auto preroll = AdvertPreroll::show({Kind::Image, fields.img, true}, fields, owner);
        // The button does appear for these addresses; it is the tap that must push nothing. Both
        // rounds share one navigation stack, so it has to stay at its root throughout.
        ASSERT_TRUE(learnMore()) << url;
        platform::Inspector::tap(learnMore());
        EXPECT_EQ(owner->navigation->viewControllers().size(), 1u) << url;
        preroll->remove();
    }
}

} // namespace
} // namespace veltrox::test
