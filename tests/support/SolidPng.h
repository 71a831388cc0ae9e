// A PNG of one colour made in memory: one bit a pixel from a palette, its rows of zeros deflated to
// a few bits each, so that a picture of 40000 x 400, a phone camera's 48 megapixels or 30000 x 30000
// is at most a few hundred kilobytes to make, and no large file need be kept with the tests.
//
// `rowsHeld` makes a header that lies: it claims `height` rows and holds only that many (a complete
// zlib stream that ends early), as a picture crafted to make its reader take memory for pixels it
// never sends.
//
//     auto banner = solidPng(40000, 400, 0, 128, 255);
//     auto liar = solidPng(65535, 65535, 0, 0, 0, 1);
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::test {

std::vector<uint8_t> solidPng(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue,
                              std::optional<uint32_t> rowsHeld = std::nullopt);
// The same in 16-bit RGBA, every pixel clear: 8 bytes a pixel for a decoder to inflate, so a header
// of 32768 x 32767 holding its rows is 8 GB of pixels in a few megabytes.
std::vector<uint8_t> clearPng16(uint32_t width, uint32_t height,
                                std::optional<uint32_t> rowsHeld = std::nullopt);

// Pictures too large to draw as they are, in the sky blue Color::rgb(0, 128, 255): a banner of
// 40000 x 400, a strip of 400 x 40000, one of 200000 x 100 (past the pixel cap, 20 million pixels)
// and a header that claims 65535 x 65535 pixels and holds one row.
struct OversizedPicture {
    const char* name;
    uint32_t width, height;
    std::optional<uint32_t> rowsHeld;
    std::vector<uint8_t> png() const { return solidPng(width, height, 0, 128, 255, rowsHeld); }
};
inline const OversizedPicture kWideBanner{"40000 x 400", 40000, 400, std::nullopt};
inline const OversizedPicture kTallStrip{"400 x 40000", 400, 40000, std::nullopt};
inline const OversizedPicture kPastTheCap{"200000 x 100", 200000, 100, std::nullopt};
inline const OversizedPicture kLyingHeader{"a 65535 x 65535 header holding one row", 65535, 65535, 1};

} // namespace platform::test
