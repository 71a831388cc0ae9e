/*
 * Asks the decoder for a name the bundle holds and one it lacks, and checks that both answers come
 * on the main thread after the asking turn, as an image or null.
 */
#include "platform/graphics/ImageDecoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class ImageDecoderTest : public testing::Test {
protected:
    test::TestEnvironment env;
};

TEST_F(ImageDecoderTest, AnswersOnTheMainLoopInALaterTurnWithTheCachedImage) {
    struct Case {
        const char* name;
        bool inBundle;
    };
    for (const Case& c : {Case{"message_icon", true}, Case{"no_such_picture", false}}) {
        // The missing names are compared as a whole list below, so one left over from earlier
        // would fail the second case.
        Image::resetForTesting();
        bool answered = false, onMainThread = false;
        std::shared_ptr<Image> image;
        // The callback writes to this pass's locals by reference, so it has to run before the pass
        // ends.
        ImageDecoder::named(c.name, [&](std::shared_ptr<Image> decoded) {
            answered = true;
            onMainThread = RunLoop::isMainThread();
            image = std::move(decoded);
        });
        EXPECT_FALSE(answered) << c.name << ": answered in the turn that asked";
        ASSERT_TRUE(env.runUntilIdle()) << c.name;
        EXPECT_TRUE(answered) << c.name;
        EXPECT_TRUE(onMainThread) << c.name;
        EXPECT_EQ(image != nullptr, c.inBundle) << c.name;
        // Decoded once: a later caller gets the same image from the cache.
        if (c.inBundle)
            EXPECT_EQ(Image::named(c.name), image);
        else
            EXPECT_EQ(Image::missingNames(), (std::vector<std::string>{c.name}));
    }
}

} // namespace
} // namespace platform
