/*
 * Converts bytes to and from Base64 and hex and checks the form of identifiers, keeping no state
 * between calls. Malformed Base64 gives an empty optional rather than an exception; only a failed
 * MD5 digest throws.
 */
#include "peer/Codec.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace peer {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int alphabetIndex(char c) {
    auto pos = kAlphabet.find(c);
    // The position is the character's 6-bit value, from 0 for "A" to 63 for "/". "=" is not in the
    // alphabet and gives -1.
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}
} // namespace

bool Codec::isBase64AlphabetChar(char c) {
    return alphabetIndex(c) >= 0;
}

std::string Codec::base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to uint8_t matter: where char is signed, a byte from 0x80 up would otherwise
        // extend its sign over the other bits.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One or two bytes left over still fill a group of four: "M" becomes "TQ==" and "Ma" becomes
    // "TWE=".
    if (rest > 0) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Codec::base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty string; isBase64 rules it out separately.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the last group. Anywhere else "="
            // reaches the alphabet lookup or the padding check and is refused.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v[k] = 0;
                continue;
            }
            if (pad > 0) return std::nullopt; // data after padding
            v[k] = alphabetIndex(c);
            if (v[k] < 0) return std::nullopt;
        }
        uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += char((n >> 16) & 0xFF);
        // Each "=" drops one byte of the three: "TQ==" yields one byte, "TWE=" two.
        if (pad < 2) out += char((n >> 8) & 0xFF);
        if (pad < 1) out += char(n & 0xFF);
    }
    return out;
}

std::string Codec::md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    // Only the len bytes that the digest wrote are used, 16 for MD5, which makes 32 digits.
    return hex(std::string_view(reinterpret_cast<const char*>(digest.data()), len));
}

std::string Codec::hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // Reading as unsigned char keeps the shifted value within 0 to 15, the range of the digit
    // table.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool Codec::isUpperUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Hyphens split the 36 characters into groups of 8, 4, 4, 4 and 12. Lowercase digits are
        // refused.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace peer
