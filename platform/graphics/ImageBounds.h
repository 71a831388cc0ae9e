// What a decoded picture is kept within, whatever its header claims: each side within kMaxSide and
// its pixels within kMaxPixels. Image decodes every picture (remote, stored, an album's, the
// bundle's) straight to fitted() of its header's size, while it decodes: a PNG a row at a time
// (PngShrinker), a JPEG by its decoder's own scaling, so that memory follows these bounds and never
// the claim. A GIF past them, a JPEG more than eight times past them on a side, a progressive JPEG
// past kMaxPixels and a PNG of more than PngShrinker::kMaxSourcePixels are refused from the header
// instead (Image error code 4), as is any
// picture past a caller's own limit (Image::fromDataLimited); the caller shows what it shows for a failed
// download.
//
//     auto fit = ImageBounds::fitted(40000, 400);   // 16384 x 163
#pragma once

#include <cstdint>

namespace platform {

struct ImageBounds {
    // NOTE: a cairo image surface takes 32,767 pixels a side, but one past about 24,000 drawn small
    // (a banner in a row of the news) comes out as nothing: pixman's fixed-point sampling runs out.
    // At 16,384 a picture draws at any size.
    static constexpr int kMaxSide = 16384;
    // About a 64 MB bitmap.
    static constexpr uint64_t kMaxPixels = 4096 * 4096;

    struct PixelSize {
        int width = 0;
        int height = 0;
        bool operator==(const PixelSize&) const = default;
    };
    // The size a picture of `width` x `height` pixels is kept at: itself when each side is within
    // kMaxSide and its pixels within `maxPixels`, else scaled down in its proportions to fit, each
    // side keeping at least one pixel (a picture one pixel tall stays so and its width gives way).
    static PixelSize fitted(uint64_t width, uint64_t height, uint64_t maxPixels = kMaxPixels);
};

} // namespace platform
