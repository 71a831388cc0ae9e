// Feeds arbitrary bytes to the image decoder as the image loader and the feedback draft use it:
// with the pixel limit, so that a picture too large is refused from its header, and one past a side
// a surface draws is decoded within it (ImageBounds) and drawn. Pictures come from
// any server a page or a reply names: only PNG, JPEG and GIF are decoded, told by their first bytes,
// and anything else (an SVG, whose vector art can keep the decoder busy for good) is refused.
#include "fuzz/FuzzTarget.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageBounds.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

using veltrox::fuzz::check;

namespace {

constexpr uint64_t kMaxPixels = 1024 * 1024;

bool startsAsShownFormat(const uint8_t* data, size_t size) {
    for (std::string_view signature :
         {std::string_view("\x89PNG\r\n\x1a\n"), std::string_view("\xff\xd8\xff"), std::string_view("GIF8")})
        if (size >= signature.size() && std::memcmp(data, signature.data(), signature.size()) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = platform::Image::fromDataLimited(std::span<const uint8_t>(data, size), kMaxPixels);
    if (!image.ok()) return 0;
    check(startsAsShownFormat(data, size));
    const auto& decoded = *image.value();
    check(uint64_t(decoded.pixelWidth()) * uint64_t(decoded.pixelHeight()) <= kMaxPixels);
    check(decoded.pixelWidth() <= platform::ImageBounds::kMaxSide &&
          decoded.pixelHeight() <= platform::ImageBounds::kMaxSide);
    (void)decoded.pixelAt(0, 0);
    (void)decoded.pixelAt(decoded.pixelWidth() - 1, decoded.pixelHeight() - 1);
    if (auto small = decoded.scaledTo({4, 4})) (void)small->pixelAt(1, 1);
    platform::Canvas canvas({4, 4});
    canvas.drawImage(decoded, platform::Rect(0, 0, 4, 4));
    return 0;
}
