#include "tests/apphelp/AppUnderTest.h"

#include "Account/FeedbackController.h"
#include "Account/ShakeAndCutter.h"
#include "Account/ShakeFeedbackController.h"
#include "Common/Views/ScreenKit.h"
#include "app/Scenes.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Canvas.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"
#include "tests/app/Account/FeedbackRig.h"
#include "tests/support/ScreenPixels.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace veltrox::test {
namespace {

using platform::Color;
using platform::Files;
using platform::Inspector;

// The shake screen on a logged-on app: what it sends reaches the local peer.
class ShakeFeedback : public testing::Test {
protected:
    AppUnderTest app;

    void SetUp() override {
        app.start();
        ShakeAndCutter::install(flags);
        // The screen under the shake is plain blue; the real renderer captures it.
        auto under = platform::ViewController::create();
        under->view()->setBackgroundColor(Color::rgb(0, 0, 255));
        app.showInTab(under);
    }
    std::shared_ptr<ShakeFeedbackController> shakeScreen() const {
        return std::dynamic_pointer_cast<ShakeFeedbackController>(app.nav->topViewController());
    }
    std::vector<std::string> toasts() const { return FeedbackRig::toastsOn(*app.window); }
    // The feedback uploads the peer received, oldest first.
    std::vector<peer::RecordedRequest> sent() const { return app.peer.requests("IF00021011"); }
    // The picture of part `part` of upload `upload`; nullptr when it carried none.
    std::shared_ptr<platform::Image> picture(size_t upload, const std::string& part) const {
        auto uploads = sent();
        const peer::MultipartPart* found = upload < uploads.size() ? uploads[upload].part(part) : nullptr;
        if (!found) return nullptr;
        auto image = platform::Image::fromData(std::string_view(found->bytes));
        return image.ok() ? image.value() : nullptr;
    }

    struct Flags : ShakeFlags {
        bool isShake() const override { return shake; }
        void setShake(bool value) override { shake = value; }
        bool shakeTipsFlg() const override { return tips; }
        void setShakeTipsFlg(bool value) override { tips = value; }
        bool shake = false;
        bool tips = false;
    };
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    // The shake screen's views as shown, by id.
    template <typename T = platform::View> static std::shared_ptr<T> shown(const std::string& id) {
        return std::dynamic_pointer_cast<T>(Inspector::findId(id));
    }
    // The text button's face.
    static std::shared_ptr<platform::Image> textButtonFace() {
        auto button = shown<platform::Button>("txtBtn");
        return button ? button->image(platform::ControlState::Normal) : nullptr;
    }
    // Opens the shake screen as the app does, over the tab bar, without a new screenshot, and waits
    // for the first-run hint to go.
    void openWithoutShake() {
        app.nav->pushViewController(
            platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(
                "shakeFeedbackController"),
            false);
        app.env.advance(1.0);
        app.env.advance(ShakeFeedbackController::kTipsSeconds);
    }
    // Opens the text box with the text button.
    void openTextBox() {
        ASSERT_TRUE(Inspector::tap(Inspector::findId("txtBtn")));
        app.env.advance(0.5);
        ASSERT_TRUE(shown("fbtText")) << Inspector::screenText();
    }
    // A tap on the dark surround above the text box closes it without saving.
    void closeTextBox() {
        ASSERT_TRUE(Inspector::findId("fbtViewClose"));
        ASSERT_TRUE(Inspector::tapAt({20, 60}));
        app.env.advance(0.5);
        ASSERT_FALSE(shown("fbtView"));
    }
    void tapBack() {
        ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack")));
        app.env.advance(1.0);
    }
    // The screenshot file's bytes ("" when missing).
    std::string shotBytes() const {
        auto bytes = platform::Files::readText(ShakeAndCutter::screenshotPath());
        return bytes.ok() ? bytes.value() : std::string();
    }
};

TEST_F(ShakeFeedback, ShakeCapturesTheScreenAndOpensTheScreenOnlyWhileTheFlagIsOff) {
    flags->shake = true;
    Inspector::shake();
    app.env.advance(1.0);
    EXPECT_EQ(shotBytes(), "");
    EXPECT_FALSE(shakeScreen());

    flags->shake = false;
    Inspector::shake();
    app.env.advance(1.0);
    EXPECT_TRUE(flags->shake);
    ASSERT_TRUE(shakeScreen());
    auto shot = platform::Image::fromFile(ShakeAndCutter::screenshotPath());
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.value()->pixelWidth(), 375); // scale 1: pixels == points
    EXPECT_EQ(shot.value()->pixelHeight(), 667);
    EXPECT_EQ(platform::SystemSound::shared().playedSounds(), std::vector<platform::SystemSoundID>{1108});
    auto shownShot = shown<platform::ImageView>("shakeShot");
    ASSERT_TRUE(shownShot && shownShot->image());
    EXPECT_EQ(shownShot->image()->pixelWidth(), 375);
    EXPECT_EQ(shot.value()->pixelAt(187, 400), Color::rgb(0, 0, 255)); // the screen under the shake

    // A shake on the shake screen itself does nothing; after it goes, a shake opens it again.
    Inspector::shake();
    app.env.advance(1.0);
    EXPECT_EQ(app.nav->viewControllers().size(), 2u);
    // It is left by the app's back arrow, drawn green on the dark page.
    auto back = Inspector::findId("navBack");
    ASSERT_TRUE(back);
    platform::test::ScreenPixels screen;
    EXPECT_GT(screen.count(back->convertRect_toView(back->bounds(), nullptr), ScreenKit::green(), 0.1), 20);
    ASSERT_TRUE(Inspector::tap(back));
    app.env.advance(1.0);
    EXPECT_FALSE(flags->shake);
    Inspector::shake();
    app.env.advance(1.0);
    EXPECT_TRUE(shakeScreen());
}

TEST_F(ShakeFeedback, HintShowsOnTheFirstScreenOfARunForTwoSeconds) {
    Inspector::shake();
    app.env.advance(0.5);
    auto first = shakeScreen();
    ASSERT_TRUE(first);
    auto tips = shown("shakeTips");
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->isDescendantOfView(first->view().get()));
    app.env.advance(1.4);
    EXPECT_TRUE(shown("shakeTips"));
    app.env.advance(0.2);
    EXPECT_FALSE(shown("shakeTips"));
    EXPECT_FALSE(tips->superview());
    tapBack();
    Inspector::shake();
    app.env.advance(1.0);
    ASSERT_TRUE(shakeScreen());
    EXPECT_FALSE(shown("shakeTips"));
}

TEST_F(ShakeFeedback, DrawingLayerFrameFollowsTheScreenHeight) {
    struct Case {
        double height, scale;
        platform::Rect frame;
    };
    for (const auto& c : {Case{480, 2, {58, 81, 205, 364}}, Case{568, 2, {39, 81, 243, 431}},
                          Case{736, 3, {49, 81, 315, 559}}, Case{667, 2, {45, 81, 285, 506}}}) {
        EXPECT_EQ(ShakeFeedbackController::drawerFrame(int(c.height * c.scale)), c.frame) << c.height;
    }
}

TEST_F(ShakeFeedback, PenColourFollowsTheChosenButtonAndTheStrokeLandsScaledOnTheSentImage) {
    app.peer.script("IF00021011", peer::Script::rejection("1", "网络连接失败").always());
    Inspector::shake();
    app.env.advance(3.0);
    auto screen = shakeScreen();
    ASSERT_TRUE(screen);
    auto drawer = shown<PIDrawerView>("shakeDrawer");
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->frame(), (platform::Rect{45, 81, 285, 506}));
    // The pen's colour as a short stroke in the layer's top left corner shows it.
    auto ink = [&](double y) {
        EXPECT_TRUE(Inspector::stroke(drawer, {{10, y + 0.5}, {40, y + 0.5}}));
        auto drawing = drawer->image();
        return drawing ? drawing->pixelAt(25, int(y)) : Color::clear();
    };
    EXPECT_EQ(ink(10), Color::rgb(253, 0, 0));
    // The pens, in the tray "画笔" opens.
    auto pen = [](int i) { return shown<platform::Button>("shakeColor" + std::to_string(i + 1)); };
    ASSERT_TRUE(Inspector::tapText("画笔"));
    app.env.advance(1.0);
    ASSERT_TRUE(pen(0));
    EXPECT_TRUE(pen(0)->isSelected());
    ASSERT_TRUE(Inspector::tap(pen(2)));
    EXPECT_EQ(ink(20), Color::rgb(40, 152, 252));
    for (int i = 0; i < ShakeFeedbackController::kColors; ++i)
        EXPECT_EQ(pen(i)->isSelected(), i == 2);

    // A horizontal stroke across the middle of the layer.
    ASSERT_TRUE(Inspector::tap(pen(0)));
    ASSERT_TRUE(Inspector::tapText("画笔")); // the tray away
    app.env.advance(1.0);
    ASSERT_TRUE(Inspector::stroke(drawer, {{0, 253.5}, {285, 253.5}}));
    ASSERT_TRUE(Inspector::tapText("发送"));
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    ASSERT_TRUE(app.waitFor([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts().back(), "网络连接失败");
    app.env.advance(1.0); // the busy overlay goes
    EXPECT_EQ(sent()[0].body, (nlohmann::json{{"content", ""}}));
    EXPECT_FALSE(sent()[0].part("1"));
    auto img = picture(0, "0");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelWidth(), 750);
    EXPECT_EQ(img->pixelHeight(), 1334);
    // The layer's y 253.5 of 506 points lands at 253.5 / 506 x 667 points = pixel row 668 of 1334:
    // the JPEG (colour at half resolution) carries the mark there, and not eight rows above.
    auto mid = img->pixelAt(375, 668);
    EXPECT_GT(mid.red, 0.5);
    EXPECT_LT(mid.blue, 0.5);
    EXPECT_LT(img->pixelAt(375, 660).red, 0.2);
    auto off = img->pixelAt(375, 300);
    EXPECT_GT(off.blue, 0.8); // the screenshot elsewhere
    // The same drawing can be sent again.
    ASSERT_TRUE(Inspector::tapText("发送"));
    ASSERT_TRUE(app.waitForRequests("IF00021011", 2));
    ASSERT_TRUE(sent()[1].part("0"));
    EXPECT_EQ(sent()[1].part("0")->bytes, sent()[0].part("0")->bytes);
}

// The colour tray is not seen at rest; "画笔" slides it in above the bottom buttons, which stay
// in view and take their taps, and a second tap on "画笔" puts it away.
TEST_F(ShakeFeedback, TheColourTrayIsHiddenAtRestAndOpensAboveTheBottomButtons) {
    Inspector::shake();
    app.env.advance(3.0);
    ASSERT_TRUE(shakeScreen());
    const Color firstPen = Color::rgb(253, 0, 0);
    const platform::Rect screenRect = platform::Screen::main().bounds();
    EXPECT_EQ(platform::test::ScreenPixels().count(screenRect, firstPen), 0) << "no dot peeks out at rest";

    auto pen = Inspector::findText("画笔");
    ASSERT_TRUE(pen);
    const double buttonsTop = pen->convertRect_toView(pen->bounds(), nullptr).minY();
    ASSERT_TRUE(Inspector::tapText("画笔"));
    app.env.advance(1.0);
    platform::test::ScreenPixels open;
    EXPECT_GT(open.count({0, 0, screenRect.width(), buttonsTop}, firstPen), 300) << "the dots show";
    EXPECT_EQ(open.count({0, buttonsTop, screenRect.width(), screenRect.height() - buttonsTop}, firstPen), 0)
        << "nothing of the tray over the buttons";
    for (const char* button : {"画笔", "清除"})
        EXPECT_TRUE(Inspector::findText(button)) << button;
    ASSERT_TRUE(Inspector::tapText("画笔"));
    app.env.advance(1.0);
    EXPECT_EQ(platform::test::ScreenPixels().count(screenRect, firstPen), 0) << "closed again";
}

TEST_F(ShakeFeedback, TextBoxKeepsOnlySavedTextAndTheButtonShowsWhetherThereIsAny) {
    Inspector::shake();
    app.env.advance(3.0);
    auto screen = shakeScreen();
    ASSERT_TRUE(screen);
    openTextBox();
    EXPECT_TRUE(Inspector::paste(shown("fbtText"), std::string(500, 'x')));
    EXPECT_EQ(Inspector::type(shown("fbtText"), "y"), 0);
    closeTextBox(); // unsaved

    // Spaces only are no text.
    openTextBox();
    EXPECT_TRUE(Inspector::paste(shown("fbtText"), "   "));
    ASSERT_TRUE(Inspector::tapText("保存"));
    app.env.advance(0.5);
    EXPECT_EQ(textButtonFace(), platform::Image::named("btn_text"));

    openTextBox();
    EXPECT_TRUE(Inspector::paste(shown("fbtText"), " 页面卡住 "));
    ASSERT_TRUE(Inspector::tapText("保存"));
    app.env.advance(0.5);
    EXPECT_EQ(textButtonFace(), platform::Image::named("btn_texted"));
    openTextBox();
    EXPECT_EQ(shown<platform::TextView>("fbtText")->text(), "页面卡住");
    (void)Inspector::type(shown("fbtText"), "不要");
    closeTextBox();
    ASSERT_TRUE(Inspector::tapText("发送"));
    ASSERT_TRUE(app.waitForRequests("IF00021011", 1));
    ASSERT_TRUE(app.waitFor([&] { return !toasts().empty(); }));
    EXPECT_EQ(sent()[0].body, (nlohmann::json{{"content", " 页面卡住 "}}));
    EXPECT_EQ(toasts().back(), "反馈成功");
    app.env.advance(1.0);
    EXPECT_FALSE(shakeScreen());
}

TEST_F(ShakeFeedback, AnEmptyRendererPutsTheScreenRendererBack) {
    ShakeAndCutter::setRenderer([](const platform::View&) { return std::shared_ptr<platform::Image>(); });
    EXPECT_FALSE(ShakeAndCutter::cutterViewToDocument().ok());
    ShakeAndCutter::setRenderer({});
    ASSERT_TRUE(ShakeAndCutter::cutterViewToDocument().ok());
    EXPECT_NE(shotBytes(), "");
}

// What stands under the screenshot's name is read within what a shot of the largest screen takes:
// a FIFO, a link or a longer file is neither waited for, followed nor read but set aside as
// "feedback.png.corrupt-<time>", and the screen opens without a screenshot, as when none was taken.
// A file that is missing or no picture is only not shown.
TEST_F(ShakeFeedback, AScreenshotFileThatIsAFifoALinkOrPastItsBoundIsSetAsideAndNotShown) {
    ASSERT_TRUE(ShakeAndCutter::cutterViewToDocument().ok()); // the blue screen under the shake
    const std::string blue = shotBytes();
    ASSERT_NE(blue, "");
    const std::string path = ShakeAndCutter::screenshotPath();
    const std::string outside = app.env.sandbox().root() + "-outside.png";
    ASSERT_TRUE(Files::writeAtomically(outside, blue, 0644).ok());
    const size_t largest =
        platform::RemoteImageLoader::largestEncodedBytes(ShakeAndCutter::kLargestShotPixels);

    using Make = std::function<void()>;
    struct Case {
        const char* made;
        Make make;
        bool shown, setAside;
    };
    const Case cases[] = {
        {"a screenshot", [&] { ASSERT_TRUE(Files::writeAtomically(path, blue).ok()); }, true, false},
        {"missing", [] {}, false, false},
        {"no picture", [&] { ASSERT_TRUE(Files::writeAtomically(path, std::string("not a PNG")).ok()); },
         false, false},
        {"a link", [&] { ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0); }, false, true},
        // The screenshot with a byte more than the bound after it, none of it on the disk.
        {"past its bound",
         [&] {
             ASSERT_TRUE(Files::writeAtomically(path, blue).ok());
             ASSERT_EQ(::truncate(path.c_str(), off_t(largest) + 1), 0);
         },
         false, true},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false, true},
    };
    // The names in the caches folder.
    auto cached = [&] { return Files::list(app.env.sandbox().caches()).value(); };
    const platform::Rect drawer = ShakeFeedbackController::drawerFrame(1334);
    const platform::Rect middle{drawer.midX() - 50, drawer.midY() - 50, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        for (const auto& name : cached()) {
            if (name.starts_with("feedback.png")) {
                ASSERT_TRUE(Files::remove(app.env.sandbox().caches() + "/" + name).ok());
            }
        }
        c.make();
        openWithoutShake();
        ASSERT_TRUE(shakeScreen());
        const platform::test::ScreenPixels screen;
        const int blueShown = screen.count(middle, Color::rgb(0, 0, 255));
        EXPECT_EQ(blueShown > 9000, c.shown) << blueShown;
        EXPECT_TRUE(blueShown > 9000 || blueShown == 0) << blueShown;
        size_t setAside = 0;
        for (const auto& name : cached())
            setAside += name.starts_with("feedback.png.corrupt-");
        EXPECT_EQ(setAside, c.setAside ? 1u : 0u);
        EXPECT_EQ(Files::exists(path), !c.setAside && std::string(c.made) != "missing");
        tapBack();
    }
    EXPECT_EQ(Files::readText(outside).valueOr(""), blue) << "the link's target is left alone";
    std::filesystem::remove(outside);
}

TEST_F(ShakeFeedback, TextBoxSitsTenPointsAboveTheKeyboardWhileItShows) {
    struct Case {
        double width, height;
        double centred, raised; // the box's y without and with the keyboard (216 points high)
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    const size_t observers = center.observerCount(platform::KeyboardWillShowNotification);
    for (const auto& c : {Case{375, 667, 221, 216}, Case{320, 480, 144, 62}}) {
        SCOPED_TRACE(c.height);
        platform::Screen::main().setSize({c.width, c.height}, 2);
        openWithoutShake();
        EXPECT_EQ(center.observerCount(platform::KeyboardWillShowNotification), observers + 1);
        openTextBox();
        auto box = shown("fbtView");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->frame(), (platform::Rect{0, c.centred, c.width, 0.6 * c.width}));

        ASSERT_TRUE(Inspector::tap(shown("fbtText")));
        ASSERT_TRUE(platform::Keyboard::shared().isVisible());
        EXPECT_EQ(box->frame(), (platform::Rect{0, c.raised, c.width, 0.6 * c.width}));
        EXPECT_DOUBLE_EQ(box->frame().maxY() + 10, platform::Keyboard::shared().frame().y());
        (void)shown("fbtText")->resignFirstResponder();
        app.env.advance(platform::Keyboard::animationDuration);
        EXPECT_EQ(box->frame().origin.y, c.centred);

        closeTextBox();
        tapBack();
        EXPECT_EQ(center.observerCount(platform::KeyboardWillShowNotification), observers);
    }
}

// The text button reads as a box to write in: a white frame round its face (the box's left side
// runs down most of its height), not bars across it.
TEST_F(ShakeFeedback, TheTextButtonShowsABoxToWriteIn) {
    Inspector::shake();
    app.env.advance(3.0);
    auto screen = shakeScreen();
    ASSERT_TRUE(screen);
    auto button = Inspector::findId("txtBtn");
    ASSERT_TRUE(button);
    const auto box = button->convertRect_toView(button->bounds(), nullptr);
    ASSERT_TRUE(textButtonFace());
    const platform::Size face = textButtonFace()->size();
    const platform::Rect image{box.midX() - face.width / 2, box.midY() - face.height / 2, face.width,
                               face.height};
    const platform::test::ScreenPixels shot;
    const Color white = Color::rgb(255, 255, 255);
    const double side = image.height() * 0.6;
    const platform::Rect leftSide{image.minX() + 2, image.midY() - side / 2, 3, side};
    EXPECT_GT(shot.count(leftSide, white, 0.15), int(side * 0.8)) << "the box's left side";
    const platform::Rect inside{image.minX() + image.width() * 0.18, image.midY() - side / 2, 2, side};
    EXPECT_LT(shot.count(inside, white, 0.15), int(side / 2)) << "no bar across the box";
}

} // namespace
} // namespace veltrox::test
