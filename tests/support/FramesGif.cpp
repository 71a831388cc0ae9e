#include "tests/support/FramesGif.h"

#include <algorithm>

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

} // namespace platform::test
