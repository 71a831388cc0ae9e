// Decodes a PNG straight into a smaller picture, a row at a time, for Image's decoding of pictures
// past what it keeps (ImageBounds: a side past kMaxSide, more pixels than kMaxPixels). gdk-pixbuf's PNG
// loader holds every pixel of the picture's header before it scales, so a 30000 x 30000 PNG of a
// few kilobytes cost gigabytes; here memory is the picture's one row and the smaller picture,
// whatever the header claims.
//
// Each pixel of the result is the mean of the pixels it covers (colours weighted by their alpha).
// The pixels come out as gdk-pixbuf's loader gives them: 8 bits a channel, RGB, or RGBA when the
// PNG has transparency (an alpha channel or a transparent colour). A picture whose data runs out
// before its last row is refused, as is an interlaced one: its passes would need every pixel at
// once.
//
//     auto pixbuf = PngShrinker::decode(bytes, 4096, 40);   // a 40000 x 400 banner at a tenth
#pragma once

#include "platform/foundation/Error.h"

#include <cstdint>
#include <span>

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform {

class PngShrinker {
public:
    PngShrinker() = delete;
    // A new pixbuf of `width` x `height` pixels, each side at least 1 and at most the PNG's own;
    // the caller owns its reference. The error (domain "Image") names the reason.
    static Result<GdkPixbuf*> decode(std::span<const uint8_t> bytes, int width, int height);
    // The widest PNG decoded here: one row of it takes up to 4 bytes a pixel.
    static constexpr uint32_t kMaxSourceSide = 1000000;
    // The most pixels a PNG decoded here may have, 2^30 (30000 x 30000 is 0.9 billion): every one is
    // read, and a billion take seconds, while a picture of 100000 x 100000 pixels of one colour is a
    // file of a megabyte. Image refuses a larger one from its header.
    static constexpr uint64_t kMaxSourcePixels = uint64_t(1) << 30;
};

} // namespace platform
