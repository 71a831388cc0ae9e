#include "platform/graphics/GifFirstFrame.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace platform {

namespace {

constexpr size_t kHeaderBytes = 6 + 7; // "GIF89a" and the logical screen descriptor
constexpr uint8_t kExtension = 0x21, kImage = 0x2c, kTrailer = 0x3b, kGraphicControl = 0xf9;

// Bytes of the colour table a descriptor's packed field announces (none without its flag).
size_t colourTableBytes(uint8_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0;
}

// The end of the run of data sub-blocks starting at `at` (past its empty terminator); nothing when
// the bytes end first.
std::optional<size_t> subBlocksEnd(std::span<const uint8_t> bytes, size_t at) {
    while (at < bytes.size()) {
        const size_t length = bytes[at];
        at += 1 + length;
        if (length == 0) return at;
    }
    return std::nullopt;
}

} // namespace

std::vector<uint8_t> GifFirstFrame::extract(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return {bytes.begin(), bytes.end()};
    const size_t screenEnd = std::min(bytes.size(), kHeaderBytes + colourTableBytes(bytes[10]));
    std::vector<uint8_t> out(bytes.begin(), bytes.begin() + ptrdiff_t(screenEnd));
    std::span<const uint8_t> control; // the latest graphic control before the image
    size_t at = screenEnd;
    while (at < bytes.size()) {
        const uint8_t kind = bytes[at];
        if (kind == kTrailer) break;
        if (kind == kExtension) {
            const auto end = at + 2 <= bytes.size() ? subBlocksEnd(bytes, at + 2) : std::nullopt;
            if (!end) break;
            if (bytes[at + 1] == kGraphicControl) control = bytes.subspan(at, *end - at);
            at = *end;
            continue;
        }
        if (kind != kImage) {
            ++at;
            continue;
        }
        // The image: its descriptor, its own colour table, the code size and the data.
        out.insert(out.end(), control.begin(), control.end());
        const size_t descriptorEnd = at + 10;
        const size_t tableEnd =
            descriptorEnd <= bytes.size() ? descriptorEnd + colourTableBytes(bytes[at + 9]) : descriptorEnd;
        const auto dataEnd = tableEnd < bytes.size() ? subBlocksEnd(bytes, tableEnd + 1) : std::nullopt;
        const size_t end = std::min(bytes.size(), dataEnd.value_or(bytes.size()));
        out.insert(out.end(), bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(end));
        if (!dataEnd) return out; // truncated inside the first image
        break;
    }
    out.push_back(kTrailer);
    return out;
}

} // namespace platform
