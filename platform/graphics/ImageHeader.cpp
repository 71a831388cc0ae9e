#include "platform/graphics/ImageHeader.h"

#include "platform/graphics/PngShrinker.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform {

namespace {

uint32_t bigEndian16(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t(bytes[at]) << 8) | bytes[at + 1];
}

uint32_t bigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return (bigEndian16(bytes, at) << 16) | bigEndian16(bytes, at + 2);
}

bool isProgressiveMarker(uint8_t marker) {
    return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

} // namespace

ImageHeader::Plan ImageHeader::plan(std::string_view format, uint64_t width, uint64_t height,
                                    bool progressive, uint64_t maxPixels, uint64_t drawnPixels) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (maxPixels > 0 && width * height > maxPixels)
        return {Plan::Way::Refused,
                {},
                "Image: more than " + std::to_string(maxPixels) + " pixels (" + size + ")"};
    if (width * height == 0) return {Plan::Way::Whole, {}, {}};
    const ImageBounds::PixelSize bounds = ImageBounds::fitted(width, height);
    if (uint64_t(bounds.width) != width || uint64_t(bounds.height) != height) {
        // Past the bounds, only what its decoder brings down while it decodes is taken: a PNG row by
        // row, a JPEG within its decoder's eighth.
        // NOTE: a progressive JPEG's decoder holds every coefficient of the header's size whatever it
        // scales to (two bytes a sample: a header of 16000 x 16000 in 290 bytes took 676 MB), so one
        // past the pixel cap is refused.
        const bool png = format == "png" && width * height <= PngShrinker::kMaxSourcePixels;
        const bool jpeg = format == "jpeg" &&
                          ((width + 7) / 8) * ((height + 7) / 8) <= ImageBounds::kMaxPixels &&
                          (!progressive || width * height <= ImageBounds::kMaxPixels);
        if (!png && !jpeg)
            return {Plan::Way::Refused,
                    {},
                    "Image: a " + std::string(format) + " of " + size + " pixels is too large to show"};
    }
    const uint64_t cap =
        drawnPixels > 0 ? std::min(drawnPixels, ImageBounds::kMaxPixels) : ImageBounds::kMaxPixels;
    const ImageBounds::PixelSize fit = ImageBounds::fitted(width, height, cap);
    if (uint64_t(fit.width) == width && uint64_t(fit.height) == height) return {Plan::Way::Whole, fit, {}};
    // gdk-pixbuf's PNG and GIF loaders would fill every pixel of the header's size before they
    // scaled: PngShrinker and GifShrinker decode the rows into the smaller size instead.
    if (format == "jpeg") return {Plan::Way::Scaled, jpegScaled(width, height, fit), {}};
    return {Plan::Way::Shrunk, fit, {}};
}

ImageBounds::PixelSize ImageHeader::jpegScaled(uint64_t width, uint64_t height, ImageBounds::PixelSize fit) {
    // The decoder's scaling by 1/d gives the sides rounded up; asked for that size exactly, the loader
    // picks that scale and has nothing left to do. Asked for a size between two scales, it decodes at
    // the larger and scales the rest: a side of 8000 asked at 4096 was decoded whole (4000 lies below).
    for (const uint64_t d : {8u, 4u, 2u}) {
        const uint64_t w = (width + d - 1) / d, h = (height + d - 1) / d;
        if (w <= uint64_t(fit.width) && h <= uint64_t(fit.height) && w * 10 >= uint64_t(fit.width) * 9 &&
            h * 10 >= uint64_t(fit.height) * 9)
            return {int(w), int(h)};
    }
    return fit;
}

const char* ImageHeader::formatOf(std::span<const uint8_t> bytes) {
    static constexpr std::pair<std::string_view, const char*> kSignatures[] = {
        {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpeg"}, {"GIF8", "gif"}};
    for (const auto& [signature, type] : kSignatures) {
        if (bytes.size() >= signature.size() &&
            std::memcmp(bytes.data(), signature.data(), signature.size()) == 0)
            return type;
    }
    return nullptr;
}

std::optional<ImageHeader::Frame> ImageHeader::jpegFrame(std::span<const uint8_t> bytes) {
    size_t at = 2; // past the start of the image
    while (at + 4 <= bytes.size() && bytes[at] == 0xff) {
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xff) { // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // markers without a segment
            at += 2;
            continue;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return Frame{marker, at};
        if (marker == 0xda || marker == 0xd9) return Frame{}; // a scan or the end before any frame
        at += 2 + bigEndian16(bytes, at + 2);
    }
    return std::nullopt;
}

bool ImageHeader::isProgressiveJpeg(std::span<const uint8_t> bytes) {
    const auto frame = jpegFrame(bytes);
    return frame && isProgressiveMarker(frame->marker);
}

std::optional<ImageHeader::Claim> ImageHeader::claim(std::string_view format,
                                                     std::span<const uint8_t> bytes) {
    if (format == "png") {
        // The signature, then IHDR's length and type, then its width and height.
        if (bytes.size() < 24) return std::nullopt;
        return Claim{bigEndian32(bytes, 16), bigEndian32(bytes, 20), false};
    }
    if (format == "gif") {
        // The logical screen's size, little-endian, after "GIF89a": the size its loader prepares.
        if (bytes.size() < 10) return std::nullopt;
        return Claim{uint64_t(bytes[6]) | uint64_t(bytes[7]) << 8,
                     uint64_t(bytes[8]) | uint64_t(bytes[9]) << 8, false};
    }
    const auto frame = jpegFrame(bytes);
    if (!frame) return std::nullopt;
    if (frame->marker == 0) return Claim{}; // no frame before the scan: the loader will say
    // The segment: marker, length, precision, then height and width.
    if (frame->at + 9 > bytes.size()) return std::nullopt;
    return Claim{bigEndian16(bytes, frame->at + 7), bigEndian16(bytes, frame->at + 5),
                 isProgressiveMarker(frame->marker)};
}

ImageHeader::Verdict ImageHeader::judge(std::span<const uint8_t> bytes, uint64_t maxPixels) {
    using State = Verdict::State;
    const char* format = formatOf(bytes);
    if (!format)
        return bytes.size() < 8 ? Verdict{}
                                : Verdict{State::Refused, "Image: not a PNG, JPEG or GIF picture"};
    const auto claimed = claim(format, bytes);
    if (!claimed) return {};
    Plan planned = plan(format, claimed->width, claimed->height, claimed->progressive, maxPixels);
    if (planned.way == Plan::Way::Refused) return {State::Refused, std::move(planned.refusal)};
    return {State::Accepted, {}};
}

} // namespace platform
