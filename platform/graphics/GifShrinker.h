// Decodes the first frame of a GIF straight into a smaller picture, a row at a time, for Image's
// decoding of a GIF drawn smaller than its logical screen. gdk-pixbuf's GIF loader fills a frame of
// the screen's size before it scales (a 4096 x 4096 GIF of 11 KB: 64 MB); here memory is one row
// of the frame and the smaller picture, and for an interlaced frame (its rows come in four passes)
// one byte a pixel of the frame's colour indices.
//
// The frame is the first image (GifFirstFrame::locate), with its own colour table or the global
// one and the transparent colour of the graphic control before it, placed at its offset on a clear
// screen; each pixel of the result is the mean of the screen's pixels it covers (RowAverager). The
// pixels come out as gdk-pixbuf's loader gives them: RGBA, 8 bits a channel. Rows the data never
// reaches (codes that end early, or make no sense) stay clear, as the loader leaves them; a file
// that ends inside the frame's blocks is refused, as the loader refuses it.
//
//     auto pixbuf = GifShrinker::decode(bytes, 750, 750);   // a 4096 x 4096 GIF as drawn
#pragma once

#include "platform/foundation/Error.h"

#include <cstdint>
#include <span>

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform {

class GifShrinker {
public:
    GifShrinker() = delete;
    // A new pixbuf of `width` x `height` pixels, each side at least 1 and at most the logical
    // screen's; the caller owns its reference. The error (domain "Image") names the reason.
    static Result<GdkPixbuf*> decode(std::span<const uint8_t> bytes, int width, int height);
    // The most pixels a logical screen decoded here may have (ImageBounds::kMaxPixels): each is
    // averaged, and an interlaced frame holds a byte for each.
    static constexpr uint64_t kMaxScreenPixels = 4096 * 4096;
};

} // namespace platform
