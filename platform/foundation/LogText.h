// Outside text (a web page's, a server's) made fit for one log line: the log is read line by line,
// and such text may hold anything.
//
// - oneLine() replaces every control character (C0, DEL, C1 such as NEL) and the line and paragraph
//   separators (U+2028, U+2029) with a space, and each byte that is not UTF-8 with U+FFFD, so that
//   the text can neither break the line nor steer the terminal that shows it. Log::warn and
//   Log::error pass every line through it.
// - address() gives a page's address as a log line may carry it: without its query and fragment
//   (they may carry the passenger's account), and a "data:" address as its scheme and a short start,
//   never whole (it is the page itself).
//
//     Log::warn("WebView: " + LogText::address(url));
//
// Header-only and thread-safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LogText {
public:
    LogText() = delete;

    // How much of a "data:" address a log line keeps after the scheme, in bytes (whole characters).
    static constexpr size_t kDataPrefix = 24;

    static std::string oneLine(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        size_t i = 0;
        while (i < text.size()) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const size_t length = sequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no UTF-8 character
                ++i;
                continue;
            }
            const char32_t c = codePoint(text.substr(i, length));
            const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
            if (control)
                out += ' ';
            else if (length == 1)
                out += static_cast<char>(lead);
            else
                out.append(text.substr(i, length));
            i += length;
        }
        return out;
    }

    static std::string address(std::string_view url) {
        constexpr std::string_view data = "data:";
        if (url.size() >= data.size() &&
            std::equal(data.begin(), data.end(), url.begin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
            })) {
            size_t end = data.size();
            while (end < url.size() && end - data.size() < kDataPrefix) {
                const size_t length = sequenceLength(url, end);
                if (length == 0 || end + length - data.size() > kDataPrefix) break;
                end += length;
            }
            return oneLine(url.substr(0, end)) + (end < url.size() ? "…" : "");
        }
        return oneLine(url.substr(0, url.find_first_of("?#")));
    }

private:
    // The length of the well-formed UTF-8 character at `at`, 0 when none starts there.
    static size_t sequenceLength(std::string_view text, size_t at) {
        const auto byte = [&](size_t i) {
            return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
        };
        const unsigned lead = byte(at);
        const auto trail = [&](size_t i) { return (byte(at + i) & 0xC0) == 0x80; };
        if (lead < 0x80) return 1;
        if (lead >= 0xC2 && lead <= 0xDF) return trail(1) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned second = byte(at + 1);
            const bool ok = (lead == 0xE0 ? second >= 0xA0 : lead == 0xED ? second < 0xA0 : true);
            return ok && trail(1) && trail(2) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned second = byte(at + 1);
            const bool ok = (lead == 0xF0 ? second >= 0x90 : lead == 0xF4 ? second < 0x90 : true);
            return ok && trail(1) && trail(2) && trail(3) ? 4 : 0;
        }
        return 0;
    }
    static char32_t codePoint(std::string_view character) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(character[i]); };
        switch (character.size()) {
        case 1:
            return byte(0);
        case 2:
            return char32_t(byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default:
            return char32_t(byte(0) & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 |
                   char32_t(byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
        }
    }
};

} // namespace platform
