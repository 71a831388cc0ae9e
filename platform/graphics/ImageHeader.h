// What a picture's first bytes claim (its format and size) and how Image decodes a picture of that
// claim: whole, scaled by its decoder, shrunk a row at a time, or refused (ImageBounds says why).
// Image's decoder asks plan() in the loader's size-prepared step; a download asks judge() of the
// bytes that have come so far, so that a picture refused at its header stops its transfer there.
//
//     auto verdict = ImageHeader::judge(bodySoFar, maxPixels);
//     if (verdict.refused()) return false;   // stop reading
#pragma once

#include "platform/graphics/ImageBounds.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class ImageHeader {
public:
    ImageHeader() = delete;

    // How a picture of a claimed size is decoded.
    struct Plan {
        enum class Way { Whole, Scaled, Shrunk, Refused };
        Way way = Way::Whole;
        ImageBounds::PixelSize fit; // the size decoded at (Scaled, Shrunk)
        std::string refusal;        // why (Refused)
    };
    // The plan for a `format` ("png", "jpeg", "gif") picture of `width` x `height` pixels: past
    // `maxPixels` (0: no limit of the caller's) refused; past ImageBounds a PNG up to
    // PngShrinker::kMaxSourcePixels and a JPEG within an eighth a side of them (a progressive one
    // only within the pixel cap: its decoder holds every coefficient) are decoded smaller, anything
    // else refused. A picture is decoded within `drawnPixels` (0: the pixel cap), the most it is
    // drawn at: whole when it fits; else a PNG or a GIF shrunk row by row, and a JPEG scaled by its
    // decoder's own DCT scaling (1/2, 1/4, 1/8) where that comes within a tenth of the size, by its
    // loader the rest of the way after it otherwise.
    static Plan plan(std::string_view format, uint64_t width, uint64_t height, bool progressive,
                     uint64_t maxPixels, uint64_t drawnPixels = 0);

    // The bytes' format, told by their first bytes: "png", "jpeg" or "gif"; nullptr for anything else.
    static const char* formatOf(std::span<const uint8_t> bytes);
    // Whether JPEG `bytes` are progressive, told by their frame header (SOF2, SOF6, SOF10 or SOF14).
    static bool isProgressiveJpeg(std::span<const uint8_t> bytes);

    // What the first bytes of a picture tell so far: nothing yet, a picture let through, or one
    // refused (not a PNG, JPEG or GIF, or its plan refuses it).
    struct Verdict {
        enum class State { Undecided, Accepted, Refused };
        State state = State::Undecided;
        std::string refusal;
        bool refused() const { return state == State::Refused; }
    };
    static Verdict judge(std::span<const uint8_t> bytes, uint64_t maxPixels);
    // The size a JPEG of `width` x `height` is decoded at to come to `fit`: its decoder's own scaling
    // by 1/2, 1/4 or 1/8 when that lands within a tenth below `fit` on each side, else `fit`.
    static ImageBounds::PixelSize jpegScaled(uint64_t width, uint64_t height, ImageBounds::PixelSize fit);

private:
    struct Claim {
        uint64_t width = 0, height = 0;
        bool progressive = false;
    };
    // The size the header of `format` bytes claims, once the bytes reach it.
    static std::optional<Claim> claim(std::string_view format, std::span<const uint8_t> bytes);
    // The frame header of a JPEG: its marker and where its segment starts, once the bytes reach it.
    struct Frame {
        uint8_t marker = 0;
        size_t at = 0;
    };
    static std::optional<Frame> jpegFrame(std::span<const uint8_t> bytes);
};

} // namespace platform
