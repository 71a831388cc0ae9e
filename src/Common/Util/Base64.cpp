/*
 * Converts between bytes and Base64 text by moving 24 bits at a time: three bytes on one side,
 * four characters of six bits on the other. Both directions rest on the same alphabet, from which
 * the reverse table is computed at compile time. Decoding is strict and gives a result only when
 * the whole text is well formed.
 */
#include "Common/Util/Base64.h"

#include <array>

namespace veltrox {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    // Marks every byte as outside the alphabet first; a zero left in place would read as "A",
    // whose value is 0.
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = makeReverse();

bool isSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Each byte goes through uint8_t first, since a negative char would spread its sign bits
        // over the whole group.
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One or two bytes are left, with the missing bits taken as zero: "M" becomes "TQ==" and "Ma"
    // becomes "TWE=".
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    // Room for every whole group plus one partial group; the text is cut to the real length at the
    // end.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    uint32_t group = 0;
    int filled = 0;  // sextets in the current group
    int padding = 0; // "=" seen; only more "=" and white space may follow
    for (char c : text) {
        if (isSkippedSpace(c)) continue;
        if (c == '=') {
            // "=" may only fill the third and fourth place of the last group.
            if (filled + padding < 2) return std::nullopt;
            ++padding;
            if (filled + padding > 4) return std::nullopt;
            continue;
        }
        int8_t v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0 || padding > 0) return std::nullopt;
        group = (group << 6) | uint32_t(v);
        if (++filled == 4) {
            out[length++] = char((group >> 16) & 0xFF);
            out[length++] = char((group >> 8) & 0xFF);
            out[length++] = char(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    if (padding > 0) {
        if (filled + padding != 4) return std::nullopt;
        // Moves the sextets to where a full group would have them. "TWE=" has three, shifted by 6,
        // and yields two bytes; "TQ==" has two, shifted by 12, and yields one.
        group <<= 6 * padding;
        out[length++] = char((group >> 16) & 0xFF);
        if (filled == 3) out[length++] = char((group >> 8) & 0xFF);
    } else if (filled != 0) {
        // The text ended inside a group without padding, as "TWE" does.
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

// A caller that must tell malformed input from an encoded empty text needs decode(), as both come
// out empty here.
std::string Base64::decodeString(std::string_view text) {
    return decode(text).value_or(std::string());
}

} // namespace veltrox
