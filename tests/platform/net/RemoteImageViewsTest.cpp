/*
 * Checks how pictures fetched from a server reach image views and buttons, from the placeholder
 * shown at once to the final image or error. The fixture serves a fixed set of paths from a local
 * page server; a test asks for one, runs the environment's loop until the answer has come, then
 * looks at what the view holds. Placeholders are compared by pointer and downloads by size, which
 * is why the test images all differ in size. Tests that expect nothing to happen still wait for
 * the download itself, since otherwise they would pass before it arrived.
 */
#include "platform/net/RemoteImageViews.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/support/PageServer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::PageServer;
using platform::test::TestEnvironment;

namespace {

// The fill covers the whole canvas, so a pixel taken anywhere gives the colour and the size is
// enough to tell one image from another.
std::shared_ptr<Image> solid(Size size, Color color) {
    Canvas canvas(size);
    canvas.setFillColor(color);
    canvas.fillRect(Rect(0, 0, size.width, size.height));
    return canvas.makeImage();
}

// The string is built from an iterator range, so zero bytes inside the PNG data are kept; going
// through a C string would cut it at the first one.
std::string png(Size size, Color color) {
    auto bytes = solid(size, color)->pngData().value();
    return std::string(bytes.begin(), bytes.end());
}

// An SVG of 5^8 = 390,625 blurred circles in about a kilobyte: each group draws the one before it
// five times. Vector art like it keeps a decoder busy for good.
std::string blurredShapes() {
    // The last piece of the opening uses its own raw string delimiter because url(#f) is followed
    // by a quote, and that pair would end a plain raw string early.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                      R"(width="300" height="300"><defs><filter id="f"><feGaussianBlur stdDeviation="9"/>)"
                      R"svg(</filter><circle id="g0" r="9" filter="url(#f)"/>)svg";
    // Level 1 draws g0 five times, level 2 draws g1 five times and so makes 25 circles, and level
    // 8 reaches 390,625. Every level refers only to the one before it, so the text grows by a
    // fixed amount while the drawing grows fivefold.
    for (int level = 1; level <= 8; ++level) {
        svg += "<g id=\"g" + std::to_string(level) + "\">";
        for (int i = 0; i < 5; ++i)
            svg +=
                "<use xlink:href=\"#g" + std::to_string(level - 1) + "\" x=\"" + std::to_string(i) + "\"/>";
        svg += "</g>";
    }
    // What stands inside defs is not drawn by itself; this single use of g8 sets off the whole
    // expansion.
    return svg + R"(</defs><use xlink:href="#g8"/></svg>)";
}

// A 1 x 1 picture in the BMP format, which the app does not show.
std::string bitmap() {
    // The length is given explicitly because the data holds zero bytes: without it the string
    // would end after its third character.
    return std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0"
                       "\4\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\0\0\xff\0",
                       58);
}

// The environment is the first member, so it is built before the server and the placeholder and
// destroyed after them.
class RemoteImageViewsTest : public ::testing::Test {
protected:
    // All paths are registered before the server starts. The missing picture still carries a PNG
    // type but has status 404, while the SVG and the BMP are served under their own types.
    void SetUp() override {
        server.file("/row1.png", png({10, 10}, Color::rgb(255, 0, 0)), "image/png");
        server.file("/row2.png", png({20, 20}, Color::rgb(0, 0, 255)), "image/png");
        server.file("/gone.png", "", "image/png", 404);
        server.file("/shapes.svg", blurredShapes(), "image/svg+xml");
        server.file("/dot.bmp", bitmap(), "image/bmp");
        server.start();
    }
    // A second load of `url` made now shares the download and is answered in the same turn as
    // every other waiter; waiting for it means every delivery for `url` has been made.
    void waitForDeliveriesOf(const std::string& url) {
        bool delivered = false;
        // The owner and the flag captured by reference both live exactly as long as this call.
        auto owner = std::make_shared<int>(0);
        RemoteImageLoader::shared()->load(url, nullptr, owner, [&](auto&) { delivered = true; });
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(env.runUntil([&] { return delivered; }));
    }

    TestEnvironment env;
    PageServer server;
    std::shared_ptr<Image> placeholder = solid({5, 5}, Color::white(0.5));
};

} // namespace

// Both requests are made before the loop runs, so the first one is already out of date when its
// answer arrives. The sizes, 10 x 10 against 20 x 20, show which of the two was kept.
TEST_F(RemoteImageViewsTest, AReusedCellShowsOnlyItsNewRowsImage) {
    auto cellImage = ImageView::create(Rect(0, 0, 40, 40));
    int completions = 0;
    RemoteImageViews::setImage(cellImage, server.url("/row1.png"), placeholder,
                               [&](auto&) { ++completions; });
    EXPECT_EQ(cellImage->image(), placeholder);
    RemoteImageViews::setImage(cellImage, server.url("/row2.png"), nullptr, [&](auto&) { ++completions; });
    EXPECT_EQ(cellImage->image(), nullptr) << "the old row's placeholder is gone";
    waitForDeliveriesOf(server.url("/row1.png")); // the first row's download lands: it must change nothing
    waitForDeliveriesOf(server.url("/row2.png"));
    ASSERT_TRUE(cellImage->image());
    EXPECT_EQ(cellImage->image()->size(), (Size{20, 20}));
    // Both downloads have been answered by now, yet the count is one: the completion of the
    // replaced request is dropped together with its image.
    EXPECT_EQ(completions, 1);

    // Now cached: the image is there as soon as the call returns.
    RemoteImageViews::setImage(cellImage, server.url("/row1.png"), placeholder);
    ASSERT_TRUE(cellImage->image());
    EXPECT_EQ(cellImage->image()->size(), (Size{10, 10}));
}

TEST_F(RemoteImageViewsTest, AFailureLeavesThePlaceholderAndReportsTheError) {
    auto head = Button::create(ButtonType::Custom, Rect(0, 0, 60, 60));
    std::optional<Error> error;
    RemoteImageViews::setImage(head, server.url("/gone.png"), ControlState::Normal, placeholder,
                               [&](const Result<std::shared_ptr<Image>>& image) {
                                   // The error is copied out, so it can still be read after the
                                   // callback has returned; its presence is also what ends the
                                   // wait below.
                                   if (!image.ok()) error = image.error();
                               });
    ASSERT_TRUE(env.runUntil([&] { return error.has_value(); }));
    EXPECT_EQ(head->image(ControlState::Normal), placeholder);
}

TEST_F(RemoteImageViewsTest, OnlyPNGJPEGAndGIFAreShownAndTheQueueKeepsServing) {
    auto view = ImageView::create(Rect(0, 0, 40, 40));
    // The same view serves both refused formats, and the error is declared inside the loop so that
    // the second pass cannot be satisfied by the first one's failure.
    for (const char* path : {"/shapes.svg", "/dot.bmp"}) {
        std::optional<Error> error;
        RemoteImageViews::setImage(view, server.url(path), placeholder,
                                   [&](const Result<std::shared_ptr<Image>>& image) {
                                       if (!image.ok()) error = image.error();
                                   });
        // The shapes must be refused rather than drawn: a decoder kept busy by them would leave
        // the error unset and this wait would fail.
        ASSERT_TRUE(env.runUntil([&] { return error.has_value(); })) << path;
        EXPECT_NE(error->description.find("not a PNG, JPEG or GIF picture"), std::string::npos)
            << path << ": " << error->description;
        EXPECT_EQ(view->image(), placeholder) << path;
    }
    // An ordinary PNG after the two refusals proves that neither of them blocks later loads. The
    // pixel check below makes sure that the red picture itself is shown.
    RemoteImageViews::setImage(view, server.url("/row1.png"), placeholder);
    waitForDeliveriesOf(server.url("/row1.png"));
    ASSERT_NE(view->image(), placeholder);
    EXPECT_EQ(view->image()->size(), (Size{10, 10}));
    EXPECT_EQ(view->image()->pixelAt(5, 5), Color::rgb(255, 0, 0));
}

// Both requests name the Normal state and differ only in the slot they fill, image or background
// image. If one replaced the other, its completion would be dropped and the count would never
// reach two.
TEST_F(RemoteImageViewsTest, ButtonStatesLoadIndependently) {
    auto button = Button::create(ButtonType::Custom, Rect(0, 0, 60, 60));
    int done = 0;
    RemoteImageViews::setImage(button, server.url("/row1.png"), ControlState::Normal, nullptr,
                               [&](auto&) { ++done; });
    RemoteImageViews::setBackgroundImage(button, server.url("/row2.png"), ControlState::Normal, nullptr,
                                         [&](auto&) { ++done; });
    ASSERT_TRUE(env.runUntil([&] { return done == 2; }));
    EXPECT_EQ(button->image(ControlState::Normal)->size(), (Size{10, 10}));
    EXPECT_EQ(button->backgroundImage(ControlState::Normal)->size(), (Size{20, 20}));
}

TEST_F(RemoteImageViewsTest, NothingIsDeliveredToAViewThatHasGone) {
    auto view = ImageView::create(Rect(0, 0, 40, 40));
    bool called = false;
    RemoteImageViews::setImage(view, server.url("/row1.png"), nullptr, [&](auto&) { called = true; });
    // This was the test's only reference, so the view is destroyed with its request still open,
    // and the request must not have kept it alive.
    view.reset();
    waitForDeliveriesOf(server.url("/row1.png"));
    EXPECT_FALSE(called);
}
