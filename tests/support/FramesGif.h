// A GIF of one pixel and many frames made in memory: the first frame red (or clear), every later
// one blue, each frame with its graphic control, 23 bytes a frame, so 50,000 frames are 1.15 MB.
// `cutAt`, when given, ends the bytes there (a truncated download).
//
//     auto gif = framesGif(50000);
//     auto clearFirst = framesGif(3, FirstFrame::Clear);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::test {

enum class FirstFrame { Red, Clear };

std::vector<uint8_t> framesGif(size_t frames, FirstFrame first = FirstFrame::Red,
                               std::optional<size_t> cutAt = std::nullopt);

} // namespace platform::test
