// What the screen shows while block animations run: presentation values in the view, the
// inspector's list and the renderer's pixels, on the manual clock.
#include "UiRig.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

class PresentationTest : public testing::Test {
protected:
    UiRig rig;
};

// A key window with a white root view of 320x480, held by `rig`.
std::shared_ptr<View> whiteScreen(UiRig& rig) {
    auto root = ViewController::create();
    // A reference, so that the new window replaces the one the rig held. Tests that loop call this
    // once per pass to start from a clean screen.
    auto& window = rig.window;
    window = Window::create();
    window->setFrame({0, 0, 320, 480});
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->setFrame({0, 0, 320, 480});
    root->view()->setBackgroundColor(Color::white());
    // Lays the tree out now, so that callers add their views to a page that already has its final
    // size.
    window->layoutIfNeeded();
    return root->view();
}

TEST_F(PresentationTest, PresentedValuesRunOnTheCurveWhileModelValuesJumpAtOnce) {
    // One row of the table: an animated change, a reader for the presented value it affects, and
    // the numbers expected at the start, at one moment and after the end.
    struct Case {
        const char* what;
        AnimationOptions options;
        std::function<void(View&)> change;
        std::function<double(const View&)> presented;
        double from, to;
        double at;       // seconds after the start
        double expected; // presented value then
    };
    auto alpha = [](const View& v) { return v.presentationAlpha(); };
    auto x = [](const View& v) { return v.presentationFrame().x(); };
    auto width = [](const View& v) { return v.presentationBounds().width(); };
    auto scale = [](const View& v) { return v.presentationTransform().scaleX(); };
    auto red = [](const View& v) { return v.presentationBackgroundColor().red; };
    auto fade = [](View& v) { v.setAlpha(0); };
    // The view is 10 wide, so a centre at 155 puts its left edge at 150, the end value in the
    // slide's row.
    auto slide = [](View& v) { v.setCenter({155, 5}); };
    // Expected values are from + (to - from) * progress. Linear progress is the share of time
    // gone: 0.5 of 2 s is 0.25, so alpha is 0.75. Ease-in-out, used when no curve is given, has 2
    // * 0.25 * 0.25 = 0.125 done after a quarter, so alpha is 0.875. Ease-out has 1 - 0.5 * 0.5 =
    // 0.75 done half way, so x is 112.5.
    const Case cases[] = {
        {"linear fade, a quarter in",
         {.duration = 2, .curve = AnimationCurve::Linear},
         fade,
         alpha,
         1,
         0,
         0.5,
         0.75},
        {"ease-in-out fade, a quarter in", {.duration = 2.5}, fade, alpha, 1, 0, 0.625, 0.875},
        {"ease-in-out fade, half way", {.duration = 2.5}, fade, alpha, 1, 0, 1.25, 0.5},
        {"fade before its delay", {.duration = 1, .delay = 1}, fade, alpha, 1, 0, 0.5, 1},
        {"fade after its end", {.duration = 1}, fade, alpha, 1, 0, 1.5, 0},
        {"ease-out slide of the centre",
         {.duration = 1, .curve = AnimationCurve::EaseOut},
         slide,
         x,
         0,
         150,
         0.5,
         112.5},
        {"linear resize",
         {.duration = 1, .curve = AnimationCurve::Linear},
         [](View& v) {
             // The width goes from 10 to 30, so a quarter of the way in it is 10 + 20 * 0.25 = 15.
             v.setBounds({0, 0, 30, 10});
         },
         width,
         10,
         30,
         0.25,
         15},
        {"linear scale",
         {.duration = 1, .curve = AnimationCurve::Linear},
         [](View& v) { v.setTransform(AffineTransform::scale(3, 3)); },
         scale,
         1,
         3,
         0.5,
         2},
        {"linear colour",
         {.duration = 1, .curve = AnimationCurve::Linear},
         [](View& v) { v.setBackgroundColor(Color::white()); },
         red,
         0,
         1,
         0.5,
         0.5},
    };
    for (const auto& c : cases) {
        auto v = View::create({0, 0, 10, 10});
        v->setBackgroundColor(Color::black());
        // The block runs at once and sets the end values on the model; only the presented values
        // follow the clock.
        View::animate(c.options, [&] { c.change(*v); });
        // Read before the clock moves. Without the animation the presented value would already be
        // the end value here.
        EXPECT_NEAR(c.presented(*v), c.from, 1e-9) << c.what << ": shown as it was at the start";
        rig.env.advance(c.at);
        EXPECT_NEAR(c.presented(*v), c.expected, 1e-9) << c.what;
        // Outlasts every row: the longest runs 2.5 s, and the delayed one ends at 2 s.
        rig.env.advance(5);
        EXPECT_NEAR(c.presented(*v), c.to, 1e-9) << c.what << ": the model value once it has ended";
    }
}

TEST_F(PresentationTest, ModelValuesAreTheEndValuesFromTheStart) {
    auto v = View::create({0, 0, 10, 10});
    View::animate({.duration = 1}, [&] {
        v->setAlpha(0);
        v->setFrame({50, 50, 20, 20});
    });
    // The clock is never advanced in this test, so model and presented values are compared at the
    // very start, where they differ most.
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_EQ(v->frame(), Rect(50, 50, 20, 20));
    EXPECT_EQ(v->presentationAlpha(), 1);
    EXPECT_EQ(v->presentationFrame(), Rect(0, 0, 10, 10));
}

TEST_F(PresentationTest, ASecondAnimationStartsFromWhatIsShown) {
    auto v = View::create({0, 0, 10, 10});
    const AnimationOptions linear{.duration = 1, .curve = AnimationCurve::Linear};
    View::animate(linear, [&] { v->setFrame({100, 0, 10, 10}); });
    rig.env.advance(0.5);
    ASSERT_NEAR(v->presentationFrame().x(), 50, 1e-9);
    // Sent back midway: no jump, then both run out.
    View::animate(linear, [&] { v->setFrame({0, 0, 10, 10}); });
    // The model already says 0. The first animation still holds the view back by 50 and the second
    // starts 100 ahead, so 0 - 50 + 100 keeps it at 50.
    EXPECT_NEAR(v->presentationFrame().x(), 50, 1e-9);
    rig.env.advance(0.5); // the first has ended, the second is half way: 0 + 100 * 0.5
    // This tells two designs apart. Animations that add up give 50, as the first has no share left
    // and the second still has half of its 100. One that replaced the first and ran from 50 to 0
    // would give 25 here.
    EXPECT_NEAR(v->presentationFrame().x(), 50, 1e-9);
    rig.env.advance(0.5);
    EXPECT_NEAR(v->presentationFrame().x(), 0, 1e-9);
    // A change outside any animation shows at once; a cancelled animation shows its end.
    View::animate(linear, [&] { v->setAlpha(0); });
    // The clock has not moved since the fade began, so a presented alpha of 0 can only come from
    // dropping the animation.
    v->removeAllAnimations();
    EXPECT_EQ(v->presentationAlpha(), 0);
}

TEST_F(PresentationTest, AFadingBoxIsListedAndDrawnForItsWholeFadeAndGoneAfter) {
    auto root = whiteScreen(rig);
    // Black on a white page, so that the red value of a pixel tells how far the box has faded: 0
    // when solid, 1 when gone.
    auto box = View::create({110, 200, 100, 40});
    box->setBackgroundColor(Color::black());
    auto label = Label::create({10, 10, 80, 20}, "已提交");
    label->setTextColor(Color::white());
    box->addSubview(label);
    root->addSubview(box);
    View::animate(
        {.duration = 2.5}, [&] { box->setAlpha(0); }, [box](bool) { box->removeFromSuperview(); });

    // Renders the whole window anew on each call, so the colour is the one shown at the current
    // clock time. The point is 2 in from the box's corner at 110, 200, while the label starts 10
    // in.
    auto boxCentre = [&] {
        auto shot = ViewRenderer::render(*rig.window);
        return shot->pixelAt(112, 202); // inside the box, away from the text
    };
    // Drawn while it is more than faintly there (alpha 0.32 at 1.5 s on the ease-in-out curve),
    // listed until it is under the visible threshold.
    double now = 0;
    for (double at : {0.0, 1.0, 1.5, 2.3}) {
        // The list holds times since the start, but the clock takes steps, so 1.5 after 1.0
        // advances by 0.5.
        rig.env.advance(at - now);
        now = at;
        EXPECT_NE(Inspector::screenText().find("\"已提交\""), std::string::npos) << at;
        // At 2.3 s of 2.5 the alpha is 2 * 0.08 * 0.08, about 0.013. The text is still listed, but
        // the box is too faint for the pixel checks.
        if (at > 2) continue;
        EXPECT_GT(Inspector::drawnPixels(*label), 20) << "the text is drawn " << at << " s in";
        // The darkest and faintest cases are both clear of the limit: red is 0 at the start, and 1
        // - 0.32 = 0.68 at 1.5 s.
        EXPECT_LT(boxCentre().red, 0.9) << "the box darkens the screen " << at << " s in";
    }
    // Reaches 2.6 s, past the end at 2.5 s, so the completion has taken the box out of the page.
    rig.env.advance(0.3);
    EXPECT_EQ(Inspector::screenText().find("已提交"), std::string::npos);
    EXPECT_EQ(boxCentre(), Color::white());
}

TEST_F(PresentationTest, AlertsAndSheetsDrawTheirTitleAndMessage) {
    for (auto style : {AlertStyle::Alert, AlertStyle::ActionSheet}) {
        whiteScreen(rig);
        auto alert = Alert::create("提示", "账号在其他地方登录，请重新登录", style);
        alert->addButton("取消", AlertActionStyle::Cancel);
        alert->addButton("确定");
        alert->show();
        const std::string screen = Inspector::screenText();
        EXPECT_NE(screen.find("提示 — 账号在其他地方登录，请重新登录"), std::string::npos) << screen;
        // Being listed is not enough: each text must also change pixels on the screen, which the
        // text check above cannot show.
        for (const char* text : {"提示", "账号在其他地方登录，请重新登录", "确定"}) {
            auto shown = Inspector::findText(text);
            ASSERT_TRUE(shown) << text;
            EXPECT_GT(Inspector::drawnPixels(*shown), 20) << text;
        }
        auto marks = Inspector::marks();
        // The first mark is read only when the check fails, and then the list is not empty, so
        // front() has an element to return.
        EXPECT_TRUE(marks.empty()) << marks.front().line();
        alert->dismiss();
    }
}

TEST_F(PresentationTest, TemplateImagesAreDrawnInTheTintColour) {
    // A white disc: invisible on white unless drawn as a template.
    Canvas disc({20, 20});
    disc.setFillColor(Color::white());
    // A corner radius of 10 on a 20 by 20 square makes the disc, so the pixel at 10, 10 sampled
    // later lies well inside it.
    disc.fillRect({0, 0, 20, 20}, 10);
    auto white = disc.makeImage();
    const Color green = Color::rgb(57, 180, 74);
    struct Case {
        const char* what;
        std::shared_ptr<View> view;
        bool tinted;
    };
    auto imageView = [&](ImageRenderingMode mode) {
        auto v = ImageView::create({0, 0, 20, 20}, white->imageWithRenderingMode(mode));
        return std::static_pointer_cast<View>(v);
    };
    auto button = [&](ButtonType type, ImageRenderingMode mode) {
        auto b = Button::create(type, {0, 0, 20, 20});
        b->setImage(white->imageWithRenderingMode(mode));
        return std::static_pointer_cast<View>(b);
    };
    // Automatic is the mode that depends on the view: a system button treats such an image as a
    // template, while an image view or a custom button draws its own colours. The explicit modes
    // win over the kind of button.
    const Case cases[] = {
        {"image view, template", imageView(ImageRenderingMode::AlwaysTemplate), true},
        {"image view, automatic", imageView(ImageRenderingMode::Automatic), false},
        {"custom button, template", button(ButtonType::Custom, ImageRenderingMode::AlwaysTemplate), true},
        {"custom button, automatic", button(ButtonType::Custom, ImageRenderingMode::Automatic), false},
        {"system button, automatic", button(ButtonType::System, ImageRenderingMode::Automatic), true},
        {"system button, original", button(ButtonType::System, ImageRenderingMode::AlwaysOriginal), false},
    };
    for (const auto& c : cases) {
        // Set after the image was given to the view, so a tint must also reach images that are
        // already in place.
        c.view->setTintColor(green);
        c.view->setBackgroundColor(Color::white());
        auto shot = ViewRenderer::render(*c.view);
        Color centre = shot->pixelAt(10, 10);
        if (c.tinted) {
            EXPECT_NEAR(centre.green, green.green, 0.02) << c.what;
        }
        // White has a red value of 1 and the tint 57 / 255, about 0.22, so 0.9 separates them. The
        // comparison checks both ways: tinted rows must lose the white, the others must keep it.
        EXPECT_EQ(centre.red > 0.9, !c.tinted) << c.what;
    }
    // Compares pointers: asking for the mode the image already has returns the same image, not a
    // copy.
    EXPECT_EQ(white->imageWithRenderingMode(ImageRenderingMode::Automatic), white);
}

// An app reserves room for a date picker with a title of line breaks, as the phone OS draws the
// picker over the sheet's top: the picker takes that room, and no blank band shows above it.
TEST_F(PresentationTest, ASheetsPickerTakesTheRoomItsBlankTitleReserves) {
    // The second pass, with a real title, is the counterpart: it shows that only a blank title
    // gives up its room.
    for (const bool reserved : {true, false}) {
        whiteScreen(rig);
        auto sheet =
            Alert::create(reserved ? std::string(11, '\n') : "选择日期", "", AlertStyle::ActionSheet);
        auto picker = DatePicker::create();
        picker->setDate(0);
        sheet->setAccessoryView(picker);
        sheet->addButton("确认");
        // Added without the cancel style, so it stays last simply because it was added last.
        sheet->addButton("取消");
        sheet->show();
        // The picker's frame is read below to find the sampled row, so the layout must be settled
        // first.
        rig.window->layoutIfNeeded();
        auto shot = ViewRenderer::render(*rig.window);
        // Pixels per point, since the window is 320 points wide. The sample position is worked out
        // in points and multiplied by this.
        const int scale = int(std::lround(shot->pixelWidth() / 320.0));
        // Just above the picker and its two buttons: the dimmed screen, or the sheet's title.
        const double above = 480 - 2 * 44 - picker->frame().height() - 4;
        // Two button rows of 44 and the picker are counted up from the bottom edge at 480, then 4
        // more to land just above. A picker 216 high would give 480 - 88 - 216 - 4 = 172. Sampling
        // 2 points from the left edge keeps clear of text in the middle.
        const Color pixel = shot->pixelAt(2 * scale, int(above * scale));
        if (reserved)
            EXPECT_LT(pixel.red, 0.8) << "the dimmed screen shows right above the picker";
        else
            EXPECT_GT(pixel.red, 0.9) << "a real title keeps its place above the picker";
        EXPECT_NE(Inspector::screenText().find("{1970-01-01} [确认] [取消]"), std::string::npos);
        EXPECT_EQ(Inspector::screenText().find("\n\n"), std::string::npos) << "no blank title is listed";
        sheet->dismiss();
    }
}

} // namespace
} // namespace platform::test
