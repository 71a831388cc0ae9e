// Feeds arbitrary bytes to the image decoder as the image loader and the feedback draft use it:
// with the pixel limit, so that a picture too large is refused from its header. Pictures come from
// any server a page or a reply names.
#include "fuzz/FuzzTarget.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>

using veltrox::fuzz::check;

namespace {

constexpr uint64_t kMaxPixels = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = platform::Image::fromDataLimited(std::span<const uint8_t>(data, size), kMaxPixels);
    if (!image.ok()) return 0;
    const auto& decoded = *image.value();
    check(uint64_t(decoded.pixelWidth()) * uint64_t(decoded.pixelHeight()) <= kMaxPixels);
    (void)decoded.pixelAt(0, 0);
    (void)decoded.pixelAt(decoded.pixelWidth() - 1, decoded.pixelHeight() - 1);
    if (auto small = decoded.scaledTo({4, 4})) (void)small->pixelAt(1, 1);
    return 0;
}
