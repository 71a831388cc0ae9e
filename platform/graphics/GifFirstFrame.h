// The first frame of a GIF as a GIF of its own: the header, the global colour table, the graphic
// control (transparency) that governs the first image, that image with its colour table and its
// compressed data, and the trailer. Everything after the first image (further frames, comments,
// a loop count) is left out, so the system's GIF loader, whose work grows with the frames times the
// file's size (50,000 frames of one pixel: 9 s), decodes one frame whatever follows it.
//
// The stream is walked once, block by block, without decompressing anything: its cost is the bytes
// up to the first image's end. A stream that ends inside the first image gives what it holds (the
// loader reports it truncated, as it would the whole file); bytes that start no block are skipped
// one at a time, as the loader skips them. locate() gives the same pieces without copying them, for
// a decoder of our own (GifShrinker).
//
//     auto still = GifFirstFrame::extract(bytes);     // feed `still` to the loader instead
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class GifFirstFrame {
public:
    GifFirstFrame() = delete;
    // The first frame of the GIF `bytes` (which start with "GIF8"), as a GIF.
    static std::vector<uint8_t> extract(std::span<const uint8_t> bytes);

    // The pieces of the first frame within the bytes, each cut short where the bytes end.
    struct Pieces {
        std::span<const uint8_t> screen;  // the header, the logical screen and its colour table
        std::span<const uint8_t> control; // the latest graphic control before the image, or none
        std::span<const uint8_t> image;   // descriptor, own colour table, code size and data blocks
        bool found = false;               // an image starts before the bytes or the trailer end
        bool whole = false;               // the image's data ends with its empty block
    };
    static Pieces locate(std::span<const uint8_t> bytes);
};

} // namespace platform
