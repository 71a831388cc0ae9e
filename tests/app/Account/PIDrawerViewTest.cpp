/*
 * Draws on a layer with simulated finger strokes and checks the picture they leave, pixel by
 * pixel. The fixture starts the app and lays the layer out on a shown controller before the first
 * stroke. A test then sets a mode, strokes, and samples the drawing on the line and beside it.
 */
#include "tests/apphelp/AppUnderTest.h"

#include "Account/PIDrawerView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using platform::Color;

// The scale-one test expects exactly this 285 by 506 size in pixels, and its sample at x 250 needs
// the width.
const platform::Rect kFrame{45, 81, 285, 506};

// Each channel may differ by less than 0.02, about 5 steps of 255, and alpha counts too, so a
// faint line does not pass.
bool near(Color a, Color b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 0.02; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) && close(a.alpha, b.alpha);
}

// The drawing layer on a screen, drawn on by the finger through the inspector.
class PIDrawerViewTest : public testing::Test {
protected:
    void SetUp() override {
        app.start();
        auto host = platform::ViewController::create();
        app.showInTab(host);
        drawer = PIDrawerView::create(kFrame);
        host->view()->addSubview(drawer);
        app.window->layoutIfNeeded();
    }
    bool stroke(std::vector<platform::Point> points) { return platform::Inspector::stroke(drawer, points); }

    AppUnderTest app;
    std::shared_ptr<PIDrawerView> drawer;
};

TEST_F(PIDrawerViewTest, StartsIdleAndDrawsNothingUntilItsModeIsSet) {
    EXPECT_EQ(drawer->mode(), PIDrawerView::kModeNone);
    // The stroke itself must be delivered; what is missing afterwards is the drawing.
    ASSERT_TRUE(stroke({{10, 10.5}, {100, 10.5}}));
    EXPECT_FALSE(drawer->drawing());
    // Set to draw, its pen draws black until given a colour.
    drawer->setDrawingMode(PIDrawerView::kModeDraw);
    ASSERT_TRUE(stroke({{10, 10.5}, {100, 10.5}}));
    ASSERT_TRUE(drawer->drawing());
    EXPECT_TRUE(near(drawer->drawing()->pixelAt(50, 10), Color::black()));
}

TEST_F(PIDrawerViewTest, StrokeDrawnAtScaleOneInThePenColour) {
    drawer->setDrawingMode(PIDrawerView::kModeDraw);
    drawer->setSelectedColor(Color::rgb(253, 0, 0));
    // A y of 100.5 is the middle of pixel row 100, so the line is centred on the row sampled below
    // instead of straddling two.
    ASSERT_TRUE(stroke({{10, 100.5}, {100, 100.5}, {200, 100.5}}));
    auto image = drawer->drawing();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 1.0);
    EXPECT_EQ(image->pixelWidth(), 285);
    EXPECT_EQ(image->pixelHeight(), 506);
    EXPECT_TRUE(near(image->pixelAt(150, 100), Color::rgb(253, 0, 0)));
    EXPECT_EQ(image->pixelAt(150, 110).alpha, 0.0); // transparent beside the line
    EXPECT_EQ(image->pixelAt(250, 100).alpha, 0.0); // past the last point
    EXPECT_EQ(drawer->image(), image);              // the layer shows its drawing
}

TEST_F(PIDrawerViewTest, EraseRemovesOnlyWhatTheStrokeCrosses) {
    drawer->setDrawingMode(PIDrawerView::kModeDraw);
    drawer->setSelectedColor(Color::rgb(40, 152, 252));
    ASSERT_TRUE(stroke({{10, 50.5}, {200, 50.5}}));
    drawer->setDrawingMode(PIDrawerView::kModeErase);
    // This vertical stroke meets the line at pixel (100, 50); the samples at x 50 and 150 lie on
    // either side of it.
    ASSERT_TRUE(stroke({{100.5, 0}, {100.5, 200}}));
    auto image = drawer->drawing();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelAt(100, 50).alpha, 0.0);
    EXPECT_TRUE(near(image->pixelAt(50, 50), Color::rgb(40, 152, 252)));
    EXPECT_TRUE(near(image->pixelAt(150, 50), Color::rgb(40, 152, 252)));

    // Clearing leaves null images, not a blank transparent one.
    drawer->clear();
    EXPECT_FALSE(drawer->drawing());
    EXPECT_FALSE(drawer->image());
}

} // namespace
} // namespace veltrox::test
