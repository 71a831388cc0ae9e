#include "Account/FeedbackDraft.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageBounds.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

// A photo far past the pixel limit and one pixel thin is taken in at the side a picture is drawn at,
// keeping its one pixel across: neither side goes to nothing, nor does the other stay past the limit.
TEST(FeedbackDraft, AFittedPhotoOnePixelThinKeepsThatPixel) {
    struct Case {
        int width, height;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {18000000, 1, platform::ImageBounds::kMaxSide, 1},
        {1, 18000000, 1, platform::ImageBounds::kMaxSide},
    };
    for (const Case& c : cases) {
        // A photo of pixels, as a camera hands it over: no decode has bounded it.
        auto photo = platform::Canvas({1, 1}).makeImage()->scaledTo({double(c.width), double(c.height)});
        ASSERT_TRUE(photo);
        auto fitted = FeedbackDraft::fitted(photo);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->pixelWidth(), c.fittedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(fitted->pixelHeight(), c.fittedHeight) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace veltrox::test
