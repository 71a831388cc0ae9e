/*
 * Checks when pictures give back their decoded pixels once the views drawing them leave the
 * window. Views are drawn, taken out, and in one case put back, while a manual clock is moved past
 * the sweep's two limits. The picture objects stay referenced by the test throughout, so the pixel
 * checks show the sweep's work and not the end of an object. The order of draws and clock steps
 * matters, since each limit is measured from them.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSweep.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/platform/ui/UiRig.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace platform;

namespace {

// A photo-like picture in its JPEG bytes, whose pixels the sweep may give back.
std::shared_ptr<Image> photo() {
    Canvas canvas({96, 54}, 1.0, Opacity::Opaque);
    // Each stripe is 4 wide and x stops at 92, so red ends at 184 and blue at 71, both within 0 to
    // 255. Green alternates: x = 4 gives 90 + 80 = 170, x = 8 gives 90.
    for (int x = 0; x < 96; x += 4) {
        canvas.setFillColor(Color::rgb(x * 2, 90 + (x / 4 % 2) * 80, 255 - x * 2));
        canvas.fillRect(Rect(x, 0, 4, 54));
    }
    auto bytes = std::make_shared<const Image::Bytes>(canvas.makeImage()->jpegData(0.8).value());
    return Image::fromEncoded(bytes).value();
}

class OffScreenPictureTest : public testing::Test {
protected:
    test::UiRig rig;
};

} // namespace

// A tab or screen the passenger left takes its views out of the window: their pictures go after
// kOffScreenSeconds unless drawn again meanwhile, by the view come back or by another view.
TEST_F(OffScreenPictureTest, APictureWhoseViewLeftTheWindowGoesSoonerUnlessDrawnAgain) {
    auto root = ViewController::create();
    rig.show(root);
    // Four separate images, so that drawing one cannot count as a draw of another.
    auto left = photo(), returned = photo(), shared = photo(), onButton = photo();
    auto leftView = ImageView::create(Rect(0, 0, 48, 27), left);
    auto returnedView = ImageView::create(Rect(0, 30, 48, 27), returned);
    auto sharedLeaving = ImageView::create(Rect(50, 0, 48, 27), shared);
    auto sharedStaying = ImageView::create(Rect(50, 30, 48, 27), shared);
    auto button = Button::create(ButtonType::Custom, Rect(100, 0, 48, 27));
    button->setBackgroundImage(onButton);
    // The list type is spelled out because the elements are pointers to different view classes,
    // from which no common type would be deduced.
    for (const std::shared_ptr<View>& view : std::initializer_list<std::shared_ptr<View>>{
             leftView, returnedView, sharedLeaving, sharedStaying, button})
        root->view()->addSubview(view);
    auto draw = [&] { ViewRenderer::render(*rig.window); };
    draw();
    for (const std::shared_ptr<View>& view :
         std::initializer_list<std::shared_ptr<View>>{leftView, returnedView, sharedLeaving, button})
        view->removeFromSuperview();
    // One second separates the first draw from the second, so the pictures drawn only at 0 s are
    // older than those drawn again at 1 s.
    rig.env.advance(1);
    root->view()->addSubview(returnedView);
    draw();

    rig.env.advance(ImageSweep::kOffScreenSeconds);
    EXPECT_FALSE(left->holdsPixels())
        << "out of the window for " << ImageSweep::kOffScreenSeconds + 1 << " s";
    EXPECT_FALSE(onButton->holdsPixels()) << "a button's picture likewise";
    EXPECT_TRUE(returned->holdsPixels()) << "back in the window and drawn";
    EXPECT_TRUE(shared->holdsPixels()) << "drawn by another view in the window";

    // Nothing is drawn after 1 s, so even the pictures whose views are still in the window run
    // out.
    rig.env.advance(ImageSweep::kUndrawnSeconds);
    EXPECT_FALSE(returned->holdsPixels()) << "not drawn for the whole while";
    EXPECT_FALSE(shared->holdsPixels());
    EXPECT_EQ(rig.env.loop().pendingTimerCount(), 0u);
}
