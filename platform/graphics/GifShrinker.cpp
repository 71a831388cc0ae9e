#include "platform/graphics/GifShrinker.h"

#include "platform/graphics/GifFirstFrame.h"
#include "platform/graphics/RowAverager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

Error shrinkError(const std::string& reason) {
    return Error{"Image", 1, "Image: cannot decode data: " + reason};
}

uint32_t littleEndian16(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

constexpr size_t kScreenBytes = 13, kDescriptorBytes = 10;
constexpr uint32_t kMaxCodes = 4096; // LZW codes are at most 12 bits

// The colours of a table of `packed`'s size at `at`, RGBA; colours the table lacks (the bytes end
// first, or an index past a short table) are opaque black, `transparent` clear.
using Palette = std::array<std::array<uint8_t, 4>, 256>;
Palette paletteOf(std::span<const uint8_t> bytes, size_t at, uint8_t packed, int transparent) {
    Palette palette;
    palette.fill({0, 0, 0, 255});
    const size_t colours = (packed & 0x80) ? size_t(2) << (packed & 0x07) : 0;
    for (size_t i = 0; i < colours && at + i * 3 + 3 <= bytes.size(); ++i)
        palette[i] = {bytes[at + i * 3], bytes[at + i * 3 + 1], bytes[at + i * 3 + 2], 255};
    if (transparent >= 0) palette[size_t(transparent)] = {0, 0, 0, 0};
    return palette;
}

// The codes of the image's data sub-blocks, least significant bit first.
class CodeReader {
public:
    explicit CodeReader(std::span<const uint8_t> blocks) : m_blocks(blocks) {}

    // The next code of `size` bits; nothing once the blocks end.
    std::optional<uint32_t> next(int size) {
        while (m_held < size) {
            if (m_blockLeft == 0) {
                if (m_at >= m_blocks.size() || m_blocks[m_at] == 0) return std::nullopt;
                m_blockLeft = m_blocks[m_at++];
                continue;
            }
            if (m_at >= m_blocks.size()) return std::nullopt;
            m_bits |= uint32_t(m_blocks[m_at++]) << m_held;
            m_held += 8;
            --m_blockLeft;
        }
        const uint32_t code = m_bits & ((1u << size) - 1);
        m_bits >>= size;
        m_held -= size;
        return code;
    }

private:
    std::span<const uint8_t> m_blocks;
    size_t m_at = 0, m_blockLeft = 0;
    uint32_t m_bits = 0;
    int m_held = 0;
};

// Where the frame lies on the screen and how much of it shows.
struct Placement {
    uint32_t screenWidth = 0, screenHeight = 0;
    uint32_t left = 0, top = 0, width = 0, height = 0; // the frame's, as its descriptor says
    uint32_t shownWidth = 0, shownHeight = 0;          // of it within the screen
    bool interlaced = false;
};

// The frame's colour indices as they decode, turned into the screen's rows for the averager: in
// order as they come, or, interlaced, held until every pass has come.
class FrameRows {
public:
    FrameRows(const Placement& place, const Palette& palette, RowAverager& averager)
        : m_place(place), m_palette(palette), m_averager(averager), m_row(place.width),
          m_screenRow(size_t(place.screenWidth) * 4) {
        if (place.interlaced) {
            m_held.resize(size_t(place.shownWidth) * place.shownHeight);
            m_heldCount.assign(place.shownHeight, 0);
        }
    }

    // Takes `count` more indices; false once no row still to come shows.
    bool put(const uint8_t* indices, size_t count) {
        while (count > 0) {
            const size_t taken = std::min<size_t>(count, m_place.width - m_filled);
            std::memcpy(m_row.data() + m_filled, indices, taken);
            m_filled += uint32_t(taken);
            indices += taken;
            count -= taken;
            if (m_filled == m_place.width && !rowDone()) return false;
        }
        return true;
    }

    // Adds every screen row to the averager: a row cut short shows what it holds, the rest is clear.
    void finish() {
        if (m_place.interlaced) {
            if (m_filled > 0) keep(m_filled);
            for (uint32_t y = 0; y < m_place.screenHeight; ++y) {
                const uint32_t row = y - m_place.top;
                const bool shown = y >= m_place.top && row < m_place.shownHeight;
                compose(shown ? m_held.data() + size_t(row) * m_place.shownWidth : nullptr,
                        shown ? m_heldCount[row] : 0);
            }
            return;
        }
        if (m_filled > 0 && m_frameRow < m_place.shownHeight) {
            clearUpTo(m_place.top + m_frameRow);
            compose(m_row.data(), std::min(m_filled, m_place.shownWidth));
        }
        clearUpTo(m_place.screenHeight);
    }

private:
    // A frame row is whole: false once the rows still to come lie past the screen.
    bool rowDone() {
        if (m_place.interlaced) {
            keep(m_place.width);
            m_filled = 0;
            // The four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
            static constexpr uint32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
            m_frameRow += kStep[m_pass];
            while (m_frameRow >= m_place.height && m_pass < 3)
                m_frameRow = kStart[++m_pass];
            return m_frameRow < m_place.height;
        }
        clearUpTo(m_place.top + m_frameRow);
        compose(m_row.data(), m_place.shownWidth);
        m_filled = 0;
        return ++m_frameRow < m_place.shownHeight;
    }

    void keep(uint32_t count) {
        if (m_frameRow >= m_place.shownHeight) return;
        const uint32_t shown = std::min(count, m_place.shownWidth);
        std::memcpy(m_held.data() + size_t(m_frameRow) * m_place.shownWidth, m_row.data(), shown);
        m_heldCount[m_frameRow] = shown;
    }

    // Clear screen rows until screen row `y`.
    void clearUpTo(uint32_t y) {
        while (m_screenRowsDone < y)
            compose(nullptr, 0);
    }

    // The next screen row: the frame's first `count` indices at its offset, the rest clear.
    void compose(const uint8_t* indices, uint32_t count) {
        std::fill(m_screenRow.begin(), m_screenRow.end(), 0);
        uint8_t* at = m_screenRow.data() + size_t(m_place.left) * 4;
        for (uint32_t x = 0; x < count; ++x, at += 4)
            std::memcpy(at, m_palette[indices[x]].data(), 4);
        m_averager.add(m_screenRow.data());
        ++m_screenRowsDone;
    }

    const Placement& m_place;
    const Palette& m_palette;
    RowAverager& m_averager;
    std::vector<uint8_t> m_row;        // the frame row being decoded
    std::vector<uint8_t> m_screenRow;  // RGBA
    std::vector<uint8_t> m_held;       // interlaced: the shown part of the frame
    std::vector<uint32_t> m_heldCount; // interlaced: the indices each held row has
    uint32_t m_filled = 0;             // indices in m_row
    uint32_t m_frameRow = 0;           // the frame row being decoded
    int m_pass = 0;                    // interlaced
    uint32_t m_screenRowsDone = 0;
};

// Runs the LZW codes of `blocks` into `rows` until the end code, the last row that shows, codes that
// make no sense (a code past the table, a first code that is no colour), or the end of the data.
void decompress(CodeReader codes, int minimumSize, FrameRows& rows) {
    const uint32_t clear = 1u << minimumSize, end = clear + 1;
    std::vector<uint16_t> prefix(kMaxCodes), length(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes), string(kMaxCodes + 1);
    for (uint32_t i = 0; i < clear; ++i) {
        suffix[i] = uint8_t(i);
        length[i] = 1;
    }
    int size = minimumSize + 1;
    uint32_t next = clear + 2;
    constexpr uint32_t kNone = kMaxCodes; // no previous code: the first after a clear
    uint32_t previous = kNone;
    while (const auto read = codes.next(size)) {
        const uint32_t code = *read;
        if (code == clear) {
            size = minimumSize + 1;
            next = clear + 2;
            previous = kNone;
            continue;
        }
        if (code == end) return;
        const bool known = code < next;
        const bool repeat = code == next && previous != kNone; // the previous string and its first index
        if (!known && !repeat) return;
        const uint32_t from = repeat ? previous : code;
        uint32_t count = length[from];
        uint32_t link = from;
        for (uint32_t i = count; i > 0; --i, link = prefix[link])
            string[i - 1] = suffix[link];
        if (repeat) string[count++] = string[0];
        if (previous != kNone && next < kMaxCodes) {
            prefix[next] = uint16_t(previous);
            suffix[next] = string[0];
            length[next] = uint16_t(length[previous] + 1);
            if (++next == (1u << size) && size < 12) ++size;
        }
        previous = code;
        if (!rows.put(string.data(), count)) return;
    }
}

} // namespace

Result<GdkPixbuf*> GifShrinker::decode(std::span<const uint8_t> bytes, int width, int height) {
    if (width < 1 || height < 1) return shrinkError("no pixels asked for");
    const GifFirstFrame::Pieces pieces = GifFirstFrame::locate(bytes);
    if (pieces.screen.size() < kScreenBytes) return shrinkError("a GIF cut inside its header");
    if (!pieces.found) return shrinkError("no image in it");
    if (!pieces.whole || pieces.image.size() < kDescriptorBytes + 1)
        return shrinkError("a GIF cut inside its first image");
    Placement place;
    place.screenWidth = littleEndian16(bytes, 6);
    place.screenHeight = littleEndian16(bytes, 8);
    if (uint64_t(place.screenWidth) * place.screenHeight > kMaxScreenPixels)
        return shrinkError("a GIF of more than " + std::to_string(kMaxScreenPixels) + " pixels");
    const std::span<const uint8_t> image = pieces.image;
    place.left = littleEndian16(image, 1);
    place.top = littleEndian16(image, 3);
    place.width = littleEndian16(image, 5);
    place.height = littleEndian16(image, 7);
    place.interlaced = image[9] & 0x40;
    place.shownWidth =
        place.left < place.screenWidth ? std::min(place.width, place.screenWidth - place.left) : 0;
    place.shownHeight =
        place.top < place.screenHeight ? std::min(place.height, place.screenHeight - place.top) : 0;
    // The transparent colour of the graphic control: its flag and index.
    const std::span<const uint8_t> control = pieces.control;
    const int transparent = control.size() >= 8 && (control[3] & 0x01) ? control[6] : -1;
    const bool ownTable = image[9] & 0x80;
    const Palette palette = ownTable ? paletteOf(image, kDescriptorBytes, image[9], transparent)
                                     : paletteOf(pieces.screen, kScreenBytes, pieces.screen[10], transparent);
    const size_t codeSizeAt = kDescriptorBytes + (ownTable ? size_t(3) << ((image[9] & 0x07) + 1) : 0);
    if (codeSizeAt >= image.size()) return shrinkError("a GIF cut inside its first image");
    const int minimumSize = image[codeSizeAt];
    // Below 1 bit there is no room for the clear and end codes; past 8 no index is a colour.
    if (minimumSize < 1 || minimumSize > 8)
        return shrinkError("an LZW code size of " + std::to_string(minimumSize));
    auto averager = RowAverager::create(place.screenWidth, place.screenHeight, width, height, 4);
    if (!averager) return shrinkError("a GIF smaller than asked, or no memory for the result");
    FrameRows rows(place, palette, *averager);
    if (place.width > 0 && place.height > 0 && place.shownWidth > 0 && place.shownHeight > 0)
        decompress(CodeReader(image.subspan(codeSizeAt + 1)), minimumSize, rows);
    rows.finish();
    return averager->finish();
}

} // namespace platform
