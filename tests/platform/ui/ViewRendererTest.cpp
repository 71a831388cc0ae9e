/*
 * Draws small view trees into an image with ViewRenderer and judges them by the pixels read back,
 * with no window involved. A test hangs its views on the fixture's white root, renders, then
 * compares single pixels by near or measures the extent of text and shapes by inkBox. Without a
 * scale argument one point becomes one pixel, so the coordinates of a layout serve unchanged as
 * pixel positions. Tests that draw several cases on the same root take the old view off before the
 * next rendering, since whatever is left there would be drawn again.
 */
#include "platform/ui/ViewRenderer.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

const Color white = Color::white();
const Color red = Color::rgb(255, 0, 0);
const Color blue = Color::rgb(0, 0, 255);

// Channels run from 0 to 1, so 0.03 is about 7 steps of 255: enough for rounding, too little for a
// half-covered edge pixel to pass as a full one. Alpha counts too, so a clear pixel never matches
// opaque white.
bool near(Color a, Color b, double tolerance = 0.03) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// The box around pixels that match `inked` within `area`; empty when none does.
Rect inkBox(const Image& image, const Rect& area, const std::function<bool(Color)>& inked) {
    // The box starts inside out, so the first match sets all four sides, and x1 is still -1 at the
    // end if nothing matched.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    // The far edges are exclusive: an area of (10, 10, 180, 40) reads columns 10 to 189 and rows
    // 10 to 49. Fractions are cut off by the casts.
    for (int y = static_cast<int>(area.minY()); y < static_cast<int>(area.maxY()); ++y) {
        for (int x = static_cast<int>(area.minX()); x < static_cast<int>(area.maxX()); ++x) {
            if (!inked(image.pixelAt(x, y))) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    // Both ends are pixels that matched, hence the + 1: one lone pixel gives a box of 1 by 1, not
    // an empty one.
    return Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// A picture of one colour, so any pixel of it tells whether the picture reaches there; its size
// matters only for the proportions it is scaled by.
std::shared_ptr<Image> solid(Size size, Color color) {
    Canvas canvas(size);
    canvas.setFillColor(color);
    canvas.fillRect(Rect(0, 0, size.width, size.height));
    return canvas.makeImage();
}

// Members are built in the order they are declared, so the test environment is in place before the
// root view is made and outlives the fixture's hold on it.
class ViewRendererTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    std::shared_ptr<View> root = View::create(Rect(0, 0, 200, 120));
    // An opaque ground lets "nothing drawn here" be checked as white, alpha included.
    void SetUp() override { root->setBackgroundColor(white); }
};

} // namespace

TEST_F(ViewRendererTest, ALabelOnARoundedBorderedViewLandsInPlaceInItsColour) {
    // The card covers columns 20 to 179 and rows 20 to 99. The label's frame is relative to it, so
    // it starts at (30, 30) in the root.
    auto card = View::create(Rect(20, 20, 160, 80));
    card->setBackgroundColor(blue);
    card->setCornerRadius(12);
    card->setBorderWidth(2);
    card->setBorderColor(red);
    card->setClipsToBounds(true);
    auto label = Label::create(Rect(10, 10, 140, 60), "加载中");
    label->setFont(Font::systemFont(20));
    label->setTextColor(white);
    label->setTextAlignment(TextAlignment::Center);
    card->addSubview(label);
    root->addSubview(card);

    auto image = ViewRenderer::render(*root);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{200, 120}));
    EXPECT_EQ(image->pixelWidth(), 200);
    EXPECT_TRUE(near(image->pixelAt(5, 5), white));
    // The corner's arc is centred on (32, 32) with radius 12. The middle of this pixel is 10.5
    // points away from that centre on both axes, about 14.8 in all, so it falls outside the curve.
    EXPECT_TRUE(near(image->pixelAt(21, 21), white)) << "outside the rounded corner";
    EXPECT_TRUE(near(image->pixelAt(100, 20), red)) << "top border";
    EXPECT_TRUE(near(image->pixelAt(20, 60), red)) << "left border";
    // Inside the 2 point border but left of the text, which is about 60 wide around x = 100 and so
    // starts near 70.
    EXPECT_TRUE(near(image->pixelAt(35, 60), blue));
    EXPECT_TRUE(near(image->pixelAt(170, 95), blue));

    // The text: white ink centred in the label (30...170 x 30...90 in the root), about 20 points tall.
    Rect ink = inkBox(*image, Rect(30, 30, 140, 60), [](Color c) { return c.red > 0.6 && c.blue > 0.9; });
    // Red tells the white ink from the card, whose blue is just as strong. An empty box has no
    // middle worth measuring, so the test stops here if no ink is found.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.midX(), 100, 3);
    EXPECT_NEAR(ink.midY(), 60, 4);
    EXPECT_NEAR(ink.width(), 60, 6) << "three characters of 20 points";
    EXPECT_GT(ink.height(), 14);
    EXPECT_LT(ink.height(), 24);
}

// A two-line row's title of several paragraphs, as a server sends it, ends its second line in an
// ellipsis, drawn as the label of the text it shows would draw it (a long paragraph already did).
TEST_F(ViewRendererTest, ALabelCutAfterItsLinesEndsInAnEllipsisWhateverItsParagraphs) {
    // Renders the root with just this label on it and returns the pixels row by row, so two
    // drawings can be compared as a whole. The label comes off again before the next call.
    auto drawn = [&](const std::string& text, int lines) {
        auto label = Label::create(Rect(10, 10, 180, 44), text);
        label->setFont(Font::systemFont(15));
        label->setNumberOfLines(lines);
        root->addSubview(label);
        auto image = ViewRenderer::render(*root);
        label->removeFromSuperview();
        std::vector<Color> pixels;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x)
                pixels.push_back(image->pixelAt(x, y));
        return pixels;
    };
    // The reference: its text already holds the two lines and the ellipsis, so it shows what the
    // cut titles must look like.
    const auto shown = drawn("早高峰限流通知\n二号线…", 0);
    // The second title has Windows line ends and a blank paragraph after the cut; neither may
    // change the picture.
    for (const char* title : {"早高峰限流通知\n二号线\n三号线", "早高峰限流通知\r\n二号线\r\n\r\n三号线"}) {
        const auto cut = drawn(title, 2);
        // Compared exactly, without the tolerance of near: the same glyphs must stand in the same
        // places.
        EXPECT_TRUE(cut == shown) << title;
    }
}

// The pixels one point inside each corner of (20, 20, 160, 80), clockwise from the top left.
const Point cornerPixels[] = {{21, 21}, {178, 21}, {178, 98}, {21, 98}};
// Must keep the order of cornerPixels, as the test below pairs the two by index.
const RectCorner cornerOrder[] = {RectCorner::TopLeft, RectCorner::TopRight, RectCorner::BottomRight,
                                  RectCorner::BottomLeft};

TEST_F(ViewRendererTest, OnlyTheRoundedCornersAreCurved) {
    struct Case {
        const char* name;
        RectCorner corners;
    };
    const Case cases[] = {
        {"all", RectCorner::All},
        {"top", RectCorner::Top},
        {"bottom", RectCorner::Bottom},
        {"top left and bottom right", RectCorner::TopLeft | RectCorner::BottomRight},
        {"none", RectCorner::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = View::create(Rect(20, 20, 160, 80));
        card->setBackgroundColor(blue);
        card->setCornerRadius(12);
        card->setRoundedCorners(c.corners);
        root->addSubview(card);
        auto image = ViewRenderer::render(*root);
        // Off before the next case: a square corner of an old card would show behind a rounded
        // corner of the new one.
        card->removeFromSuperview();
        for (size_t i = 0; i < 4; ++i) {
            const Point p = cornerPixels[i];
            // With Top, for example, indices 0 and 1 are rounded and must show the white root,
            // while 2 and 3 must be blue.
            const bool rounded = contains(c.corners, cornerOrder[i]);
            EXPECT_TRUE(near(image->pixelAt(int(p.x), int(p.y)), rounded ? white : blue))
                << "corner " << i << (rounded ? " rounded" : " square");
        }
        // With all corners rounded, the four checks above would also pass on an empty page; this
        // one proves the card is drawn.
        EXPECT_TRUE(near(image->pixelAt(100, 60), blue));
    }
}

TEST_F(ViewRendererTest, AClippingViewMasksItsPictureAndSubviewsToItsRoundedCorners) {
    // A clear view rounded at the top: the picture filling it and a subview running past its foot
    // show only inside that shape; the border follows it, square at the foot.
    auto mask = View::create(Rect(20, 20, 160, 80));
    mask->setCornerRadius(12);
    mask->setRoundedCorners(RectCorner::Top);
    mask->setClipsToBounds(true);
    // 16 by 8 has the proportions of the 160 by 80 view, so the picture fills it with no bars.
    mask->addSubview(ImageView::create(Rect(0, 0, 160, 80), solid({16, 8}, red)));
    // Runs from y = 80 to 140 in the root, while the mask ends at 100: the bottom corners are
    // blue, and the 40 points below must be cut.
    auto past = View::create(Rect(0, 60, 160, 60));
    past->setBackgroundColor(blue);
    mask->addSubview(past);
    root->addSubview(mask);

    auto image = ViewRenderer::render(*root);
    EXPECT_TRUE(near(image->pixelAt(21, 21), white)) << "top left cut away";
    EXPECT_TRUE(near(image->pixelAt(178, 21), white)) << "top right cut away";
    EXPECT_TRUE(near(image->pixelAt(40, 21), red)) << "the top edge between the curves";
    EXPECT_TRUE(near(image->pixelAt(21, 40), red)) << "the left edge under the curve";
    EXPECT_TRUE(near(image->pixelAt(21, 98), blue)) << "bottom left square";
    EXPECT_TRUE(near(image->pixelAt(178, 98), blue)) << "bottom right square";
    EXPECT_TRUE(near(image->pixelAt(100, 105), white)) << "the subview is cut at the foot";

    // A clipped image view rounded at the top clips its own picture the same way.
    mask->removeFromSuperview();
    auto picture = ImageView::create(Rect(20, 20, 160, 80), solid({16, 8}, red));
    picture->setCornerRadius(12);
    picture->setRoundedCorners(RectCorner::Top);
    picture->setClipsToBounds(true);
    picture->setBorderWidth(2);
    picture->setBorderColor(blue);
    root->addSubview(picture);
    image = ViewRenderer::render(*root);
    EXPECT_TRUE(near(image->pixelAt(21, 21), white));
    EXPECT_TRUE(near(image->pixelAt(178, 21), white));
    // The outermost pixel of the frame, which even a slight rounding at the foot would leave
    // white.
    EXPECT_TRUE(near(image->pixelAt(20, 99), blue)) << "the border's square corner";
    EXPECT_TRUE(near(image->pixelAt(179, 99), blue));
    EXPECT_TRUE(near(image->pixelAt(100, 60), red));
}

TEST_F(ViewRendererTest, TheSelectedSegmentsTitleShowsWhatLiesBehindTheControl) {
    // A white control on a green bar: the selected title is green on white, the others white on green.
    const Color green = Color::rgb(0, 160, 0);
    root->setBackgroundColor(green);
    // Two segments of 80 points: the first from x = 20 to 100, the second from 100 to 180, with
    // titles centred near (60, 60) and (140, 60).
    auto segments = SegmentedControl::create({"一一", "二二"}, Rect(20, 40, 160, 40));
    segments->setTintColor(white);
    segments->setSelectedSegmentIndex(1);
    root->addSubview(segments);
    auto image = ViewRenderer::render(*root);
    auto isGreen = [](Color c) { return c.green > 0.5 && c.red < 0.2 && c.blue < 0.2; };
    auto isWhite = [](Color c) { return c.red > 0.6 && c.blue > 0.6; };
    // Just inside the left edge of the second segment, well clear of its title.
    EXPECT_TRUE(near(image->pixelAt(105, 45), white)) << "the selected segment is filled";
    // Green can only appear here if the title is cut out of the white fill, letting the bar behind
    // show through.
    EXPECT_FALSE(inkBox(*image, Rect(120, 50, 40, 20), isGreen).isEmpty()) << "its title";
    EXPECT_TRUE(near(image->pixelAt(25, 45), green));
    EXPECT_FALSE(inkBox(*image, Rect(40, 50, 40, 20), isWhite).isEmpty()) << "the other title";
}

TEST_F(ViewRendererTest, ScaleMultipliesThePixels) {
    auto image = ViewRenderer::render(*root, 2.0);
    // The size stays in points; just the pixel counts double.
    EXPECT_EQ(image->size(), (Size{200, 120}));
    EXPECT_EQ(image->pixelWidth(), 400);
    EXPECT_EQ(image->pixelHeight(), 240);
}

TEST_F(ViewRendererTest, HiddenAndTransparentViewsAndAlphaOverWhite) {
    auto hidden = View::create(Rect(0, 0, 50, 50));
    hidden->setBackgroundColor(red);
    hidden->setHidden(true);
    auto faint = View::create(Rect(0, 0, 50, 50));
    faint->setBackgroundColor(red);
    faint->setAlpha(0.005);
    auto half = View::create(Rect(100, 0, 50, 50));
    half->setBackgroundColor(blue);
    half->setAlpha(0.5);
    auto inner = View::create(Rect(0, 0, 25, 25)); // the group's alpha applies once
    inner->setBackgroundColor(blue);
    half->addSubview(inner);
    root->addSubview(hidden);
    root->addSubview(faint);
    root->addSubview(half);
    auto image = ViewRenderer::render(*root);
    // This pixel lies under both the hidden and the faint view.
    EXPECT_TRUE(near(image->pixelAt(10, 10), white));
    // Half blue over white leaves red and green at 0.5, or 128. This pixel is also covered by the
    // inner view: were the alpha applied to each view in turn, red and green would fall to about
    // 64.
    EXPECT_TRUE(near(image->pixelAt(110, 10), Color::rgb(128, 128, 255), 0.02));
    EXPECT_TRUE(near(image->pixelAt(140, 40), Color::rgb(128, 128, 255), 0.02));
}

TEST_F(ViewRendererTest, TransformsTurnAboutTheCentreAndBoundsOriginScrollsSubviews) {
    // Turned a quarter about its centre, the 80 by 20 bar covers x from 90 to 110 and y from 20 to
    // 100.
    auto bar = View::create(Rect(60, 50, 80, 20)); // centre (100, 60)
    bar->setBackgroundColor(red);
    bar->setTransform(AffineTransform::rotation(M_PI / 2));
    root->addSubview(bar);
    auto scroller = View::create(Rect(0, 0, 40, 40));
    // A bounds origin of y = 30 moves the subviews up by 30, so the item at y = 30 is drawn at 0,
    // and its unscrolled place, checked at (5, 35), stays white.
    scroller->setBounds(Rect(0, 30, 40, 40));
    auto item = View::create(Rect(0, 30, 10, 10)); // shows at the scroller's top
    item->setBackgroundColor(blue);
    scroller->addSubview(item);
    root->addSubview(scroller);

    auto image = ViewRenderer::render(*root);
    EXPECT_TRUE(near(image->pixelAt(100, 25), red)) << "turned upright";
    EXPECT_TRUE(near(image->pixelAt(70, 60), white)) << "no longer lying";
    EXPECT_TRUE(near(image->pixelAt(5, 5), blue));
    EXPECT_TRUE(near(image->pixelAt(5, 35), white));
}

TEST_F(ViewRendererTest, ImageViewsFollowTheirContentModeAndClip) {
    // A negative `outside` means the picture fills the view and there is no outside pixel to
    // check.
    struct Case {
        ContentMode mode;
        Point inside, outside;
    };
    // A 20 by 20 picture in a 100 by 40 view: aspect fit doubles it to 40 by 40, from x = 30 to
    // 70; centre keeps its size, from x = 40 to 60. So x = 35 would be red if Center scaled like a
    // fit.
    for (Case c : {Case{ContentMode::ScaleToFill, {2, 2}, {-1, -1}},
                   Case{ContentMode::ScaleAspectFit, {50, 20}, {5, 20}},
                   Case{ContentMode::Center, {50, 20}, {35, 20}}}) {
        auto view = ImageView::create(Rect(0, 0, 100, 40), solid({20, 20}, red));
        view->setContentMode(c.mode);
        // Rendered by itself, without the white root, so pixels the picture doesn't reach keep an
        // alpha of 0.
        auto image = ViewRenderer::render(*view);
        EXPECT_TRUE(near(image->pixelAt(int(c.inside.x), int(c.inside.y)), red)) << int(c.mode);
        if (c.outside.x >= 0) {
            EXPECT_EQ(image->pixelAt(int(c.outside.x), int(c.outside.y)).alpha, 0.0) << int(c.mode);
        }
    }
    // Aspect fill doubles the picture to 40 by 40 around (70, 60), so it reaches up to y = 40,
    // above the view's top at 50. The pixel at y = 45 is in that overhang.
    auto fill = ImageView::create(Rect(50, 50, 40, 20), solid({20, 20}, red));
    fill->setContentMode(ContentMode::ScaleAspectFill);
    root->addSubview(fill);
    EXPECT_TRUE(near(ViewRenderer::render(*root)->pixelAt(70, 45), red)) << "overflows without clipping";
    fill->setClipsToBounds(true);
    EXPECT_TRUE(near(ViewRenderer::render(*root)->pixelAt(70, 45), white));
}

// A picture that grows about its centre stays centred on the way: it fills the size its view has
// at that moment, not the size it will end at.
TEST_F(ViewRendererTest, AGrowingPictureFillsTheSizeItHasOnTheWay) {
    // Both the start frame and the end frame have their centre at (100, 60), so the picture should
    // grow without drifting.
    auto picture = ImageView::create(Rect(50, 10, 100, 100), solid({8, 8}, red));
    root = View::create(Rect(0, 0, 200, 200));
    root->setBackgroundColor(white);
    root->addSubview(picture);
    View::animate({.duration = 1, .curve = AnimationCurve::Linear},
                  [&] { picture->setFrame(Rect(0, -40, 200, 200)); });
    // The curve is linear, so half the duration gives the frame halfway between the two.
    env.advance(0.5); // on the way: (25, -15, 150, 150)
    auto ink =
        inkBox(*ViewRenderer::render(*root), Rect(0, 0, 200, 200), [](Color c) { return near(c, red); });
    EXPECT_NEAR(ink.minX(), 25, 1);
    EXPECT_NEAR(ink.maxX(), 175, 1);
    EXPECT_NEAR(ink.maxY(), 135, 1);
    env.advance(0.5);
    ink = inkBox(*ViewRenderer::render(*root), Rect(0, 0, 200, 200), [](Color c) { return near(c, red); });
    // The end frame starts at y = -40, above the image, so 160 of its 200 rows are visible.
    EXPECT_EQ(ink, Rect(0, 0, 200, 160));
}

TEST_F(ViewRendererTest, ButtonsShowTheirBackgroundImageAndTitle) {
    auto button = Button::create(ButtonType::Custom, Rect(20, 20, 160, 40));
    button->setBackgroundImage(solid({4, 4}, blue));
    button->setTitle("登录");
    button->setTitleColor(red);
    button->setTitleFont(Font::boldSystemFont(18));
    root->addSubview(button);
    auto image = ViewRenderer::render(*root);
    EXPECT_TRUE(near(image->pixelAt(25, 25), blue));
    // Red title ink on the blue background image; two characters of 18 points make the width of
    // about 36 expected below.
    Rect ink = inkBox(*image, Rect(20, 20, 160, 40), [](Color c) { return c.red > 0.8 && c.blue < 0.3; });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.midX(), 100, 3);
    EXPECT_NEAR(ink.midY(), 40, 4);
    EXPECT_NEAR(ink.width(), 36, 5);
}

TEST_F(ViewRendererTest, WritesAPngOfTheView) {
    std::string path = ::testing::TempDir() + "/veltrox-render.png";
    ASSERT_TRUE(ViewRenderer::writePng(*root, path).ok());
    auto back = Image::fromFile(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value()->size(), (Size{200, 120}));
    EXPECT_TRUE(near(back.value()->pixelAt(100, 60), white));
    std::remove(path.c_str());
}

TEST_F(ViewRendererTest, TextFieldsShowTheirTextBulletsOrAGreyPlaceholder) {
    // inkWidth only picks the checks: above zero the width of the text is compared, at zero the
    // bullets are measured.
    struct Case {
        std::string text;
        bool secure;
        bool grey;
        double inkWidth; // about
    };
    for (const Case& c :
         {Case{"", false, true, 60}, Case{"用户名", false, false, 60}, Case{"secret", true, false, 0}}) {
        auto field = TextField::create(Rect(10, 10, 180, 40));
        field->setPlaceholder("手机号码");
        field->setFont(Font::systemFont(20));
        field->setTextColor(blue);
        field->setSecureTextEntry(c.secure);
        if (!c.text.empty()) field->setText(c.text);
        auto screen = View::create(Rect(0, 0, 200, 60));
        screen->setBackgroundColor(white);
        screen->addSubview(field);
        auto image = ViewRenderer::render(*screen);
        Rect ink = inkBox(*image, Rect(10, 10, 180, 40), [](Color p) { return p.red < 0.9 || p.blue < 0.9; });
        ASSERT_FALSE(ink.isEmpty()) << c.text;
        EXPECT_NEAR(ink.x(), 10, 3) << c.text;
        EXPECT_NEAR(ink.midY(), 30, 4) << c.text;
        // The stricter threshold leaves out the soft edges, so the bullets are measured by their
        // solid middles.
        Rect core = inkBox(*image, ink, [](Color p) { return p.red < 0.5 || p.blue < 0.5; });
        // Grey has about as much red as blue and can't pass this test, so a match means the text
        // colour was used. An empty box has no width, which makes the width a found-or-not flag.
        bool blueInk = inkBox(*image, ink, [](Color p) { return p.blue > 0.8 && p.red < 0.3; }).width() > 0;
        EXPECT_EQ(blueInk, !c.grey) << c.text;
        if (c.inkWidth > 0) {
            // Four placeholder characters of 20 points make 80, three typed ones 60.
            EXPECT_NEAR(ink.width(), c.grey ? 80 : 60, 8) << c.text;
        } else {
            EXPECT_LT(core.width(), 6 * 20) << "six bullets, narrower than the letters";
            EXPECT_LT(core.height(), 12) << "bullets are small dots";
        }
    }
}

TEST_F(ViewRendererTest, SwitchesAndCellsDrawTheirParts) {
    auto on = Switch::create(Rect(10, 10, 51, 31));
    on->setOn(true);
    auto off = Switch::create(Rect(100, 10, 51, 31));
    root->addSubview(on);
    root->addSubview(off);
    auto table = TableView::create(Rect(0, 50, 200, 70));
    // Red sets the separator apart from the grey parts of the cell and from the white ground.
    table->setSeparatorColor(red);
    table->setSeparatorInset({0, 15, 0, 0});
    auto cell = TableViewCell::create(TableViewCellStyle::Default, "cell");
    cell->setFrame(Rect(0, 0, 200, 44));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // The cell is placed by hand as a plain subview, so its frame is set above rather than worked
    // out by the table.
    table->addSubview(cell);
    root->addSubview(table);

    auto image = ViewRenderer::render(*root);
    EXPECT_TRUE(near(image->pixelAt(20, 25), on->onTintColor())) << "the track of an on switch";
    EXPECT_TRUE(near(image->pixelAt(52, 25), white)) << "its knob on the right";
    EXPECT_FALSE(near(image->pixelAt(110, 25), on->onTintColor()));
    // The table starts at y = 50 and the cell is 44 high, so its last row is 93. Red covering half
    // of that row over white leaves green near 0.5, hence the loose bounds instead of near.
    Color separator = image->pixelAt(100, 50 + 43); // half a point high: a half-tone row at scale 1
    EXPECT_TRUE(separator.red > 0.95 && separator.green < 0.8) << "separator at the cell's bottom";
    EXPECT_TRUE(near(image->pixelAt(5, 50 + 43), white)) << "separator inset";
    // Looks at the right 40 points of the cell for ink that is low in red, which leaves out both
    // the white ground and the red separator.
    Rect chevron = inkBox(*image, Rect(160, 50, 40, 44), [](Color p) { return p.red < 0.9; });
    EXPECT_FALSE(chevron.isEmpty());
    EXPECT_NEAR(chevron.midY(), 50 + 22, 2);
}
