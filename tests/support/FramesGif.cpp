#include "tests/support/FramesGif.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform::test {

std::vector<uint8_t> framesGif(size_t frames, FirstFrame first, std::optional<size_t> cutAt) {
    // A logical screen of 1 x 1 with a global table of two colours: 0 red, 1 blue.
    std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 255};
    for (size_t i = 0; i < frames; ++i) {
        const bool clear = i == 0 && first == FirstFrame::Clear;
        // The graphic control: no disposal, no delay, colour 0 transparent for a clear frame.
        gif.insert(gif.end(), {0x21, 0xf9, 4, uint8_t(clear ? 1 : 0), 0, 0, 0, 0});
        // The image: 1 x 1 at the origin, no table of its own, codes of 2 bits: clear (4), the
        // pixel's colour, the end (5), three bits each, least significant first.
        const uint8_t colour = i == 0 ? 0 : 1;
        gif.insert(gif.end(),
                   {0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, uint8_t(4 | colour << 3 | 5 << 6), 1, 0});
    }
    gif.push_back(0x3b);
    if (cutAt) gif.resize(std::min(*cutAt, gif.size()));
    return gif;
}

std::vector<uint8_t> solidGif(uint16_t width, uint16_t height) {
    // A logical screen of `width` x `height` with a global table of two colours: 0 sky blue, 1 black.
    const std::string_view signature = "GIF89a";
    std::vector<uint8_t> gif(signature.begin(), signature.end());
    gif.insert(gif.end(),
               {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), 0x80, 0, 0});
    gif.insert(gif.end(), {0, 128, 255, 0, 0, 0});
    gif.insert(gif.end(), {0x2c, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                           uint8_t(height >> 8), 0, 2});
    // Codes of 2-bit colours: 4 clears the table, 5 ends; a run of L pixels of colour 0 is code 0
    // for L = 1 and L + 4 after that, each run one longer than the one before, as LZW makes them.
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int held = 0, size = 3;
    auto emit = [&](uint32_t code) {
        bits |= code << held;
        for (held += size; held >= 8; held -= 8, bits >>= 8)
            data.push_back(uint8_t(bits));
    };
    uint64_t left = uint64_t(width) * height;
    uint32_t next = 6, longest = 1;
    emit(4);
    while (left > 0) {
        const uint32_t run = uint32_t(std::min<uint64_t>(longest, left));
        emit(run == 1 ? 0 : run + 4);
        left -= run;
        if (left == 0) break;
        ++next; // the run one pixel longer
        longest = run + 1;
        if (next > (1u << size) && size < 12) ++size;
        if (next == 4096) { // the table is full: start it again
            emit(4);
            size = 3, next = 6, longest = 1;
        }
    }
    emit(5);
    if (held > 0) data.push_back(uint8_t(bits));
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t length = std::min<size_t>(255, data.size() - at);
        gif.push_back(uint8_t(length));
        gif.insert(gif.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + length));
    }
    gif.insert(gif.end(), {0, 0x3b});
    return gif;
}

} // namespace platform::test
