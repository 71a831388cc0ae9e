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

GifFirstFrame::Pieces GifFirstFrame::locate(std::span<const uint8_t> bytes) {
    Pieces pieces;
    if (bytes.size() < kHeaderBytes) {
        pieces.screen = bytes;
        return pieces;
    }
    const size_t screenEnd = std::min(bytes.size(), kHeaderBytes + colourTableBytes(bytes[10]));
    pieces.screen = bytes.first(screenEnd);
    size_t at = screenEnd;
    while (at < bytes.size()) {
        const uint8_t kind = bytes[at];
        if (kind == kTrailer) break;
        if (kind == kExtension) {
            const auto end = at + 2 <= bytes.size() ? subBlocksEnd(bytes, at + 2) : std::nullopt;
            if (!end) break;
            if (bytes[at + 1] == kGraphicControl) pieces.control = bytes.subspan(at, *end - at);
            at = *end;
            continue;
        }
        if (kind != kImage) {
            ++at;
            continue;
        }
        // The image: its descriptor, its own colour table, the code size and the data.
        const size_t descriptorEnd = at + 10;
        const size_t tableEnd =
            descriptorEnd <= bytes.size() ? descriptorEnd + colourTableBytes(bytes[at + 9]) : descriptorEnd;
        const auto dataEnd = tableEnd < bytes.size() ? subBlocksEnd(bytes, tableEnd + 1) : std::nullopt;
        const size_t end = std::min(bytes.size(), dataEnd.value_or(bytes.size()));
        pieces.image = bytes.subspan(at, end - at);
        pieces.found = true;
        pieces.whole = dataEnd.has_value() && *dataEnd <= bytes.size();
        break;
    }
    return pieces;
}

std::vector<uint8_t> GifFirstFrame::extract(std::span<const uint8_t> bytes) {
    const Pieces pieces = locate(bytes);
    if (bytes.size() < kHeaderBytes) return {bytes.begin(), bytes.end()};
    std::vector<uint8_t> out(pieces.screen.begin(), pieces.screen.end());
    if (pieces.found) {
        out.insert(out.end(), pieces.control.begin(), pieces.control.end());
        out.insert(out.end(), pieces.image.begin(), pieces.image.end());
        if (!pieces.whole) return out; // truncated inside the first image
    }
    out.push_back(kTrailer);
    return out;
}

} // namespace platform
