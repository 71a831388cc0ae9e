#include "platform/graphics/ImageHeader.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "tests/support/SolidPng.h"

#include <gtest/gtest.h>

using namespace platform;

// What the first bytes of a download tell: nothing until they hold the header's size, then whether the
// picture is let through, by the same plan its decoder follows. The header alone decides, whatever the
// bytes after it.
TEST(ImageHeader, TheFirstBytesDecideWhetherAPictureIsTaken) {
    using State = ImageHeader::Verdict::State;
    const auto small = Canvas({40, 30}).makeImage()->pngData().value();
    const auto jpeg = Canvas({40, 30}, 1, Opacity::Opaque).makeImage()->jpegData(0.8).value();
    const auto liar = test::clearPng16(32768, 32767, 1);
    const Image::Bytes wideGif{'G', 'I', 'F', '8', '9', 'a', 0x68, 0x42, 1, 0}; // 17000 x 1
    const Image::Bytes text{'<', 'h', 't', 'm', 'l', '>', ' ', ' ', 'n', 'o'};
    struct Case {
        const char* name;
        Image::Bytes bytes;
        size_t first; // bytes come so far
        uint64_t maxPixels;
        State state;
    };
    const Case cases[] = {
        {"a PNG before its size", small, 23, 0, State::Undecided},
        {"a PNG", small, 24, 0, State::Accepted},
        {"a PNG past the caller's cap", liar, 24, ImageBounds::kMaxPixels, State::Refused},
        {"a PNG within its shrinker and no cap", liar, 24, 0, State::Accepted},
        {"a GIF past the side", wideGif, 10, 0, State::Refused},
        {"a JPEG", jpeg, jpeg.size(), ImageBounds::kMaxPixels, State::Accepted},
        {"a JPEG before its frame", jpeg, 20, 0, State::Undecided},
        {"no picture", text, text.size(), 0, State::Refused},
        {"too few bytes to tell", text, 5, 0, State::Undecided},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = ImageHeader::judge(std::span(c.bytes).first(c.first), c.maxPixels);
        EXPECT_EQ(verdict.state, c.state);
        EXPECT_EQ(verdict.refused(), !verdict.refusal.empty());
    }
}

// A picture is decoded at the size it is drawn: within the pixels it is drawn at (a phone's screen,
// 750 x 1334) whatever it claims, in its proportions; a JPEG at its decoder's own scale where that
// lands within a tenth below the size (an 8000 x 8000 one at 1/2 for the pixel cap: asked for 4096 a
// side, its decoder decoded all 8000 and the loader scaled after).
TEST(ImageHeader, APictureIsPlannedAtTheSizeItIsDrawn) {
    using Way = ImageHeader::Plan::Way;
    constexpr uint64_t kScreen = 750 * 1334;
    struct Case {
        const char* name;
        const char* format;
        uint64_t width, height, drawn;
        Way way;
        ImageBounds::PixelSize fit;
    };
    const Case cases[] = {
        {"a news photo", "jpeg", 750, 422, kScreen, Way::Whole, {750, 422}},
        {"a GIF at the cap", "gif", 4096, 4096, kScreen, Way::Shrunk, {1000, 1000}},
        {"a PNG at the cap", "png", 4096, 4096, kScreen, Way::Shrunk, {1000, 1000}},
        {"a JPEG at an eighth", "jpeg", 8000, 8000, kScreen, Way::Scaled, {1000, 1000}},
        {"a JPEG between two scales", "jpeg", 6000, 6000, kScreen, Way::Scaled, {1000, 1000}},
        {"a JPEG past the cap, no drawn size", "jpeg", 8000, 8000, 0, Way::Scaled, {4000, 4000}},
        {"a banner past the side", "png", 40000, 400, kScreen, Way::Shrunk, {10002, 100}},
        {"a GIF past the side", "gif", 17000, 10, kScreen, Way::Refused, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = ImageHeader::plan(c.format, c.width, c.height, false, 0, c.drawn);
        EXPECT_EQ(plan.way, c.way);
        if (c.way != Way::Refused) {
            EXPECT_EQ(plan.fit, c.fit);
        }
        EXPECT_LE(uint64_t(plan.fit.width) * uint64_t(plan.fit.height),
                  c.drawn ? c.drawn : ImageBounds::kMaxPixels);
    }
}
