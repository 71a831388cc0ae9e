// GIFs made in memory.
//
// framesGif: one pixel and many frames, the first frame red (or clear), every later one blue, each
// frame with its graphic control, 23 bytes a frame, so 50,000 frames are 1.15 MB. `cutAt`, when
// given, ends the bytes there (a truncated download).
//
// solidGif: one frame of `width` x `height` pixels of the sky blue Color::rgb(0, 128, 255), its
// codes the runs LZW makes of one colour, so 4096 x 4096 pixels are 11 KB.
//
//     auto gif = framesGif(50000);
//     auto clearFirst = framesGif(3, FirstFrame::Clear);
//     auto large = solidGif(4096, 4096);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::test {

enum class FirstFrame { Red, Clear };

std::vector<uint8_t> framesGif(size_t frames, FirstFrame first = FirstFrame::Red,
                               std::optional<size_t> cutAt = std::nullopt);

std::vector<uint8_t> solidGif(uint16_t width, uint16_t height);

} // namespace platform::test
