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
