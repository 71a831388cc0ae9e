#include "tests/support/SolidPng.h"

#include <algorithm>

namespace platform::test {

namespace {

using Bytes = std::vector<uint8_t>;

// A PNG of `width` x `height` pixels of `bitDepth` bits a channel in `colourType`, every byte of
// its rows zero; a palette of one colour when `palette` is given.
Bytes zeroPng(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
              std::optional<Bytes> palette, std::optional<uint32_t> rowsHeld) {
    auto put32 = [](Bytes& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(value >> shift));
    };
    auto crc = [](const uint8_t* data, size_t size) {
        uint32_t c = 0xffffffffu;
        for (size_t i = 0; i < size; ++i) {
            c ^= data[i];
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const Bytes& data) {
        put32(png, uint32_t(data.size()));
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(png, crc(png.data() + start, png.size() - start));
    };
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    chunk("IHDR", header);
    if (palette) chunk("PLTE", *palette);
    // Every row: filter 0 and all pixels palette entry 0, zeros all, as one deflate block of the
    // fixed codes: a literal zero, then copies of the 258 bytes before (13 bits each), then what is
    // left as literals, so that 30000 x 30000 pixels take 700 KB.
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : colourType == 4 ? 2 : 1;
    const size_t rowBytes = (size_t(width) * size_t(channels) * bitDepth + 7) / 8;
    const size_t raw = size_t(std::min(height, rowsHeld.value_or(height))) * (1 + rowBytes);
    Bytes stream{0x78, 0x01};
    uint64_t bits = 0;
    int held = 0;
    auto put = [&](uint32_t value, int count) { // the stream's bits go least significant first
        bits |= uint64_t(value) << held;
        for (held += count; held >= 8; held -= 8, bits >>= 8)
            stream.push_back(uint8_t(bits));
    };
    auto code = [&](uint32_t value, int count) { // a Huffman code goes most significant bit first
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i)
            reversed |= ((value >> i) & 1u) << (count - 1 - i);
        put(reversed, count);
    };
    put(1, 1); // the last block
    put(1, 2); // of the fixed codes
    size_t written = 0;
    if (raw > 0) {
        code(0x30, 8); // the literal 0
        written = 1;
    }
    for (; raw - written >= 258; written += 258) {
        code(0xc5, 8); // length 258 (code 285)
        code(0, 5);    // distance 1
    }
    for (; written < raw; ++written)
        code(0x30, 8);
    code(0, 7); // the end of the block
    if (held > 0) put(0, 8 - held);
    // The Adler-32 of `raw` zeros: 1 and the sum of those ones, each modulo 65521.
    put32(stream, uint32_t((raw % 65521) << 16 | 1));
    chunk("IDAT", stream);
    chunk("IEND", {});
    return png;
}

} // namespace

std::vector<uint8_t> solidPng(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue,
                              std::optional<uint32_t> rowsHeld) {
    return zeroPng(width, height, 1, 3, Bytes{red, green, blue}, rowsHeld); // one bit a pixel, from a palette
}

std::vector<uint8_t> clearPng16(uint32_t width, uint32_t height, std::optional<uint32_t> rowsHeld) {
    return zeroPng(width, height, 16, 6, std::nullopt, rowsHeld);
}

} // namespace platform::test
