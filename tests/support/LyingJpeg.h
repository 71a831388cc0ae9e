// A progressive JPEG of 8 x 8 grey pixels (290 bytes) whose frame header claims `side` x `side`: its
// decoder takes memory for every coefficient of the claim whatever the picture holds.
//
//     auto liar = lyingProgressiveJpeg(4096);
#pragma once

#include <cstdint>
#include <vector>

namespace platform::test {

std::vector<uint8_t> lyingProgressiveJpeg(uint16_t side);

} // namespace platform::test
