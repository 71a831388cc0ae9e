#include "tests/app/WiFi/WiFiTabFixture.h"

#include "Common/Util/SQLiteUtil.h"
#include "WiFi/ContinueAdView.h"
#include "WiFi/PopupCover.h"

#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

TEST(PopupPlaces, EachPopUpHasAPlaceForEachScreenWidth) {
    struct Case {
        PopupKind kind;
        int width;
        platform::Point origin;
    };
    const Case cases[] = {
        {PopupKind::ContinueAd, 750, {38, 130}},  {PopupKind::ContinueAd, 640, {10, 100}},
        {PopupKind::ContinueAd, 1242, {55, 150}}, {PopupKind::Remind, 750, {38, 230}},
        {PopupKind::Remind, 640, {10, 200}},      {PopupKind::Remind, 1080, {55, 250}},
        {PopupKind::Disconnect, 750, {38, 190}},  {PopupKind::Disconnect, 640, {10, 160}},
        {PopupKind::Disconnect, 828, {55, 210}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupCover::origin(c.kind, c.width), c.origin) << int(c.kind) << " " << c.width;
}

class WiFiPage : public testing::Test {
protected:
    WiFiTab wifi;
    AppHarness& app = wifi.app;
    // The page's foot scrolled into view; the tip shown there.
    std::shared_ptr<platform::Label> tipUnderTheBanner() {
        auto body = shown<platform::ScrollView>("wifiBody");
        if (!body) return nullptr;
        platform::Inspector::drag(body, {0, body->contentSize().height - body->bounds().height()});
        app.advance(1.0);
        return shown<platform::Label>("Tips4S");
    }
};

TEST_F(WiFiPage, TheExtensionPopUpOffersTheLastGrantsMinutes) {
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    struct Case {
        std::optional<platform::PlistValue> userWiFiTime;
        const char* title;
    };
    const Case cases[] = {
        {platform::PlistValue(int64_t(1800)), "继续免费上网30分钟"},
        {platform::PlistValue(int64_t(1799)), "继续免费上网29分钟"},
        {platform::PlistValue("1800"), "继续免费上网30分钟"},
        {std::nullopt, "继续免费上网30分钟"},
    };
    // Each case: a grant with a second more than five minutes; its last answer's time is stored as
    // the case has it; the tick to 300 puts the pop-up up.
    const auto popUp = [&](const std::optional<platform::PlistValue>& userWiFiTime) {
        wifi.grant("301");
        if (userWiFiTime)
            defaults().setObject("userWiFiTime", *userWiFiTime);
        else
            defaults().removeObject("userWiFiTime");
        app.advance(1.0);
        return platform::Inspector::find<ContinueAdView>();
    };
    const auto closeIt = [] {
        return platform::Inspector::tap(platform::Inspector::findId("continueAdClose"));
    };
    for (const auto& c : cases) {
        auto popup = popUp(c.userWiFiTime);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->continueBtn->title(), c.title);
        ASSERT_TRUE(closeIt());
    }
    auto popup = popUp(platform::PlistValue(int64_t(1800)));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->continueBtn->cornerRadius(), 8);
    ASSERT_TRUE(popup->tipsLabel->attributedText());
    const auto& tip = *popup->tipsLabel->attributedText();
    EXPECT_EQ(tip.text, "您的免费上网时长还剩5分钟，为了避免网络突然中断造成不便，请您即时续时间！");
    EXPECT_EQ(tip.runs, (std::vector<platform::AttributedString::Run>{
                            {{10, 1}, std::nullopt, platform::Color::rgb(55, 181, 81)},
                            {{10, 1}, platform::Font::systemFont(18), std::nullopt}}));
    const auto* shake = popup->clockView->animationForKey("imageAdView");
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->values, (std::vector<double>{double(-0.3f), double(0.3f)}));
    EXPECT_EQ(shake->repeatDuration, 18000);
    // The cover: the whole screen, dimmed, with the pop-up at its place.
    auto cover = popup->superview();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->frame(), platform::Screen::main().bounds());
    EXPECT_EQ(cover->backgroundColor(), platform::Color::black().withAlpha(0.6));
    EXPECT_EQ(popup->frame(), (platform::Rect{38, 130, 300, 290}));
    EXPECT_TRUE(cover->window());
    std::weak_ptr<platform::View> held = cover;
    cover.reset();
    ASSERT_TRUE(closeIt()); // the tab lets the cover go
    EXPECT_FALSE(platform::Inspector::find<ContinueAdView>());
    EXPECT_TRUE(held.expired());
}

TEST_F(WiFiPage, TheButtonShowsItsGlyphFromTheFirstStart) {
    // A fresh phone: no grant was ever stored, so no look is applied when the page loads.
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    ASSERT_FALSE(defaults().objectForKey("wifiTimeSum"));
    auto button = shown("wifiBtn");
    ASSERT_TRUE(button);
    EXPECT_GT(wifi.greenPixelsIn(*button), 200);
}

TEST_F(WiFiPage, TheClockRocksWhileTheGrantMayBeExtended) {
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    wifi.grant("301");
    app.advance(1.0);
    auto clock = shown("wifiClock");
    ASSERT_TRUE(clock);
    const auto* shake = clock->animationForKey("imageView");
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->keyPath, "transform.rotation.z");
    EXPECT_EQ(shake->values, (std::vector<double>{double(-0.3f), double(0.3f)}));
    EXPECT_EQ(shake->duration, 0.1);
    EXPECT_TRUE(shake->autoreverses);
    EXPECT_EQ(shake->repeatDuration, 300);
}

TEST_F(WiFiPage, TheRingTurnsTenDegreesEveryThreeHundredthsWhileTheTabIsOnAndShown) {
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    app.advance(1.0);
    EXPECT_FALSE(shown("wifiRing")); // idle: no ring shows, none turns
    EXPECT_FALSE(wifi.state().ringTurning);
    wifi.grant("1800");
    auto ring = shown("wifiRing");
    ASSERT_TRUE(ring);
    app.advance(0.03 * 10 + 0.001);
    // Ten steps from rest are done; the step under way turns the ring to 100 degrees.
    const double angle = 100 * std::numbers::pi / 180;
    EXPECT_NEAR(ring->transform().a, std::cos(angle), 1e-9);
    EXPECT_NEAR(ring->transform().b, std::sin(angle), 1e-9);

    wifi.tabBar()->userSelectedIndex(1); // hidden: the ring stops after its step
    app.advance(1.0);
    const auto stopped = ring->transform();
    app.advance(1.0);
    EXPECT_EQ(ring->transform(), stopped);
    wifi.tabBar()->userSelectedIndex(0); // shown again with time left: it turns again
    app.advance(0.3);
    ASSERT_EQ(shown("wifiRing"), ring);
    EXPECT_NE(ring->transform(), stopped);
}

TEST_F(WiFiPage, TheRipplesGrowAndFadeAroundTheButton) {
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    // Both ripples rest behind the button (the log-on advert covers them for a while).
    auto ripple = shown("wifiRipple"), closing = shown("wifiCloseRipple"), button = shown("wifiBtn");
    ASSERT_TRUE(ripple && closing && button);
    const auto rest = ripple->frame();
    EXPECT_EQ(closing->frame(), rest);
    EXPECT_EQ(rest.center(), button->frame().center());
    app.peer().hold("IF00161002"); // the grant stays out while the connecting ripple is looked at
    app.peer().setAdmitted(true);
    ASSERT_TRUE(platform::Inspector::tap(button));
    EXPECT_EQ(ripple->frame(), rest);
    app.advance(7.0); // the log-on advert; then connecting begins
    // The connecting ripple: 150 points larger and almost clear over 0.7 s, then back at rest.
    EXPECT_EQ(ripple->frame().size.width, rest.size.width + 150);
    EXPECT_EQ(ripple->frame().center(), rest.center());
    EXPECT_DOUBLE_EQ(ripple->alpha(), 0.1);
    app.advance(0.7);
    EXPECT_EQ(ripple->frame().size.width, rest.size.width + 150); // the next cycle
    ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
    app.advance(1.0); // the portal's probe found the phone through: the grant a second later
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; }));
    app.peer().release("IF00161002");
    ASSERT_TRUE(app.runUntil([&] { return wifi.state().ringTurning; }));
    EXPECT_EQ(ripple->frame(), rest);
    EXPECT_DOUBLE_EQ(ripple->alpha(), 1.0);

    // The switch-off ripple runs until the idle look comes back.
    ASSERT_TRUE(platform::Inspector::tap(button));
    EXPECT_EQ(closing->frame().size.width, rest.size.width + 150);
    app.advance(2.0);
    app.advance(0.7);
    EXPECT_EQ(closing->frame(), rest);
    EXPECT_DOUBLE_EQ(closing->alpha(), 1.0);
}

TEST_F(WiFiPage, TheFirstRunOverlayCoversTheWindowOnceAndGoesWithATap) {
    defaults().removeObject("first_start2");
    ASSERT_TRUE(wifi.showTab());
    auto overlay = shown("firstRunOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), app.delegate()->window());
    EXPECT_EQ(overlay->frame(), platform::Screen::main().bounds());
    auto picture = std::dynamic_pointer_cast<platform::ImageView>(overlay->subviews().front());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->imageName(), "first_start_3");
    EXPECT_EQ(defaults().stringForKey("first_start2"), "1"); // stored when it went up
    ASSERT_TRUE(platform::Inspector::tapAt({30, 640}));      // over the tab bar
    EXPECT_FALSE(shown("firstRunOverlay"));
    EXPECT_FALSE(overlay->superview());

    ASSERT_TRUE(wifi.showTab());
    EXPECT_FALSE(shown("firstRunOverlay"));
    // Every image of the page is in the bundle (the tab bar's item images are the shell's).
    for (const auto& name : platform::Image::missingNames())
        EXPECT_EQ(name.rfind("TabBar_", 0), 0u) << "missing image " << name;
}

TEST_F(WiFiPage, TheFirstRunPicturesRingLiesAroundTheButton) {
    for (platform::Size screen : {platform::Size{375, 667}, platform::Size{320, 568}}) {
        SCOPED_TRACE(screen.height);
        platform::Screen::main().setSize(screen, 2);
        defaults().removeObject("first_start2");
        ASSERT_TRUE(wifi.showTab());
        ASSERT_TRUE(shown("firstRunOverlay"));
        auto button = shown("wifiBtn"); // under the overlay's dimming
        ASSERT_TRUE(button);
        auto window = app.delegate()->window();
        const auto centre = button->convertRect_toView(button->bounds(), window.get()).center();
        auto shot = platform::ViewRenderer::render(*window, 1.0, platform::Opacity::Opaque);
        // The ring's radius is 0.24 of the screen's width; it is drawn white above and below the
        // button's centre.
        const double radius = screen.width * 0.24;
        for (double side : {-1.0, 1.0}) {
            bool white = false;
            for (int y = int(centre.y + side * radius) - 4; y <= int(centre.y + side * radius) + 4; ++y) {
                const auto pixel = shot->pixelAt(int(centre.x), y);
                white = white || (pixel.red > 0.99 && pixel.green > 0.99 && pixel.blue > 0.99);
            }
            EXPECT_TRUE(white) << side;
        }
        ASSERT_TRUE(app.tapId("firstRunOverlay"));
    }
}

TEST_F(WiFiPage, TheSettingsButtonOpensTheSystemsWiFiSettings) {
    wifi.setHotspot(false);
    ASSERT_TRUE(wifi.showTab());
    EXPECT_TRUE(app.screenShows("未连接轨道免费WiFi"));
    ASSERT_TRUE(app.tap("去设置"));
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "prefs:root=WIFI");
}

TEST_F(WiFiPage, ThePageBodySitsUnderTheTopBanner) {
    struct Case {
        platform::Size screen;
        bool closed;
        double offset;
    };
    const Case cases[] = {
        {{375, 667}, false, 93},     // 1334 pixels high: the banner's height
        {{320, 568}, false, 80 - 8}, // 1136 pixels high: 8 points less
        {{375, 667}, true, 0},
    };
    for (const auto& c : cases) {
        platform::Screen::main().setSize(c.screen, 2);
        ASSERT_TRUE(wifi.showTab());
        if (c.closed) {
            ASSERT_TRUE(app.tapId("closeTopAdView"));
            app.advance(0.3 + 0.5); // the banner slides away, then the body moves up
        }
        wifi.tabBar()->userSelectedIndex(1);
        wifi.tabBar()->userSelectedIndex(0);
        app.advance(0.5);
        auto body = shown("wifiBody");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->frame().y(), 20 + c.offset) << c.screen.height;
    }
}

TEST_F(WiFiPage, ThePageBodyReachesTheTabBarAndShowsItsButtonsWhole) {
    platform::Screen::main().setSize({375, 667}, 2);
    ASSERT_TRUE(wifi.showTab());
    auto window = app.delegate()->window();
    auto inWindow = [&](const platform::View& view) {
        return view.convertRect_toView(view.bounds(), window.get());
    };
    auto bar = wifi.tabBar()->tabBar();
    auto scroller = shown<platform::ScrollView>("wifiBody");
    ASSERT_TRUE(scroller);
    const auto body = inWindow(*scroller);
    EXPECT_EQ(body.maxY(), inWindow(*bar).y());
    for (const char* title : {"使用记录", "使用帮助"}) {
        auto button = platform::Inspector::findText(title);
        ASSERT_TRUE(button) << title;
        const auto frame = inWindow(*button);
        EXPECT_LE(frame.maxY(), body.maxY()) << title;
    }
    // The rest of the page, the bottom banner, scrolls up into view above the bar.
    const auto content = scroller->contentSize();
    platform::Inspector::drag(scroller, {0, content.height - scroller->bounds().height()});
    app.advance(1.0);
    auto bottom = shown("bottomAdImg");
    ASSERT_TRUE(bottom);
    const auto banner = inWindow(*bottom);
    EXPECT_GE(banner.y(), body.y());
    EXPECT_LE(banner.maxY(), inWindow(*bar).y());
}

// No band is kept for a group that shows nothing, so that at rest (idle, 375x667) the whole body down
// to the bottom banner shows above the tab bar; with the extension group up, the banner is reached
// by scrolling, and a body that gets short again rests at its top.
TEST_F(WiFiPage, AtRestTheWholeBodyShowsDownToTheBottomBanner) {
    platform::Screen::main().setSize({375, 667}, 2);
    wifi.setHotspot(true);
    ASSERT_TRUE(wifi.showTab());
    auto window = app.delegate()->window();
    auto inWindow = [&](const char* id) {
        auto view = shown(id);
        return view ? view->convertRect_toView(view->bounds(), window.get()) : platform::Rect{};
    };
    const double barTop =
        wifi.tabBar()->tabBar()->convertRect_toView(wifi.tabBar()->tabBar()->bounds(), window.get()).y();
    auto linksUnderCounts = [&] { return inWindow("wifiHistoryBtn").y() - inWindow("wifiCounts").maxY(); };
    auto body = shown<platform::ScrollView>("wifiBody");
    ASSERT_TRUE(body);

    // Idle: the links right under the counts, the banner whole, ending on the tab bar.
    EXPECT_EQ(linksUnderCounts(), 8);
    EXPECT_GE(inWindow("bottomAdImg").y(), inWindow("wifiBody").y());
    EXPECT_EQ(inWindow("bottomAdImg").maxY(), barTop);

    // Online: the extension group between them; the banner is reached by scrolling to the end.
    wifi.grant("1800");
    EXPECT_EQ(linksUnderCounts(), 8 + 56);
    EXPECT_GT(inWindow("bottomAdImg").maxY(), barTop);
    platform::Inspector::drag(body, {0, body->contentSize().height - body->bounds().height()});
    app.advance(1.0);
    EXPECT_EQ(inWindow("bottomAdImg").maxY(), barTop);

    // Switched off while scrolled: the band goes and the body rests at its top, banner whole.
    ASSERT_TRUE(app.tapId("wifiBtn"));
    app.advance(3.0);
    EXPECT_EQ(linksUnderCounts(), 8);
    EXPECT_EQ(body->contentOffset().y, 0);
    EXPECT_EQ(inWindow("bottomAdImg").maxY(), barTop);
}

TEST_F(WiFiPage, EveryShowingCountsAndMarksThePage) {
    platform::SimulatedDevice::setModel("iPhone 4S");
    ASSERT_TRUE(wifi.showTab());
    auto tip = tipUnderTheBanner();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "目前轨道WiFi只开放5GHz频段");
    EXPECT_EQ(tip->font(), platform::Font::systemFont(12));
    EXPECT_EQ(stored("kShowedPage"), "wifi");
    wifi.tabBar()->userSelectedIndex(1);
    wifi.tabBar()->userSelectedIndex(0);
    app.advance(0.5);
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    auto rows = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    EXPECT_NE(std::find(rows.begin(), rows.end(), SQLiteUtil::StatisticsRow{"wifi", "", "2"}), rows.end());

    platform::SimulatedDevice::setModel("iPhone 6");
    ASSERT_TRUE(wifi.showTab());
    tipUnderTheBanner();
    EXPECT_FALSE(app.screenShows("目前轨道WiFi只开放5GHz频段"));
}

} // namespace
} // namespace veltrox::test
