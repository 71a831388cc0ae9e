/*
 * Turns a small JPEG kept as hex text into bytes, then overwrites the height and width in its
 * frame header and leaves the coded picture data as it was.
 */
#include "tests/support/LyingJpeg.h"

#include <cstddef>
#include <string>

namespace platform::test {

std::vector<uint8_t> lyingProgressiveJpeg(uint16_t side) {
    static const char* const kHex =
        "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912"
        "130f141d1a1f1e1d1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffc2000b080008"
        "000801011100ffc40014000100000000000000000000000000000005ffda00080101000000013fffc400151001010000"
        "0000000000000000000000000133ffda000801010001050227ffc4001810000203000000000000000000000000000001"
        "0272b2ffda0008010100063f02548e8fffc40014100100000000000000000000000000000000ffda0008010100013f21"
        "01ffda00080101000000107fffc4001610000300000000000000000000000000000051f0ffda0008010100013f1096c7"
        "ffd9";
    std::vector<uint8_t> bytes;
    for (const char* at = kHex; at[0] && at[1]; at += 2)
        bytes.push_back(uint8_t(std::stoi(std::string(at, 2), nullptr, 16)));
    const size_t frame = 0x59; // the SOF2 segment's marker
    // After the marker (2 bytes), the length (2) and the precision (1) come height and width, high
    // byte first: 4096 is written as 0x10, 0x00 in both.
    bytes[frame + 5] = bytes[frame + 7] = uint8_t(side >> 8);
    bytes[frame + 6] = bytes[frame + 8] = uint8_t(side);
    return bytes;
}

} // namespace platform::test
