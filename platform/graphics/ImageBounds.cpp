#include "platform/graphics/ImageBounds.h"

#include <algorithm>
#include <cmath>

namespace platform {

ImageBounds::PixelSize ImageBounds::fitted(uint64_t width, uint64_t height, uint64_t maxPixels) {
    const uint64_t cap = std::max<uint64_t>(maxPixels, 1);
    width = std::max<uint64_t>(width, 1);
    height = std::max<uint64_t>(height, 1);
    if (width <= uint64_t(kMaxSide) && height <= uint64_t(kMaxSide) && width * height <= cap)
        return {int(width), int(height)};
    const double factor = std::min(1.0, std::sqrt(double(cap) / (double(width) * double(height))));
    uint64_t fitWidth = 0, fitHeight = 0;
    if (double(std::max(width, height)) * factor > double(kMaxSide)) {
        // The longer side is the bound: it goes to kMaxSide exactly, the other in proportion.
        const uint64_t longer = std::max(width, height), shorter = std::min(width, height);
        const uint64_t fitShorter = std::max<uint64_t>(1, shorter * uint64_t(kMaxSide) / longer);
        fitWidth = width >= height ? uint64_t(kMaxSide) : fitShorter;
        fitHeight = width >= height ? fitShorter : uint64_t(kMaxSide);
    } else {
        fitWidth = std::max<uint64_t>(1, uint64_t(double(width) * factor));
        fitHeight = std::max<uint64_t>(1, uint64_t(double(height) * factor));
    }
    // Each side keeps a pixel: beside a side of one, the other gives way to the cap. The rounding of
    // the factor may leave a pixel too many, which the same step takes back.
    if (fitWidth * fitHeight > cap) {
        if (fitWidth >= fitHeight)
            fitWidth = std::max<uint64_t>(1, cap / fitHeight);
        else
            fitHeight = std::max<uint64_t>(1, cap / fitWidth);
    }
    return {int(fitWidth), int(fitHeight)};
}

} // namespace platform
