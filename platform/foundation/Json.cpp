/*
 * Prints JSON values as indented text and reads text back by two routes. write() walks the value
 * with a stack of open containers, appends to one string and cuts that to the limit at the end.
 * Both readers first run nestsTooDeep() over the raw text, so deep nesting is refused before a
 * parser starts. parse() then hands the text to nlohmann's parser, while parseSecret() runs
 * SecretReader, whose methods share one position in the text and pick the next step by the
 * character found there. A failure inside that reader is a plain false or nullopt, which
 * parseSecret() turns into an Error.
 */
#include "platform/foundation/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// Also prints keys and empty containers for write(). The replace handler keeps dump() from
// throwing on invalid UTF-8.
std::string scalar(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string indent(size_t depth) {
    return std::string(depth * 2, ' ');
}

// The text cut to at most `limit` bytes on a character boundary.
void cutAt(std::string& out, size_t limit) {
    if (out.size() <= limit) return;
    size_t end = limit;
    // Steps back while the first byte dropped is a continuation byte. "aé" is 61 C3 A9: with a
    // limit of 2 the byte at 2 is A9, so the cut moves to 1 and leaves "a".
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
}

// Deepest nesting parse() accepts: write() and the value's users recurse, and a hostile reply must
// not exhaust the stack.
constexpr int kMaxDepth = 512;

// Counts brackets outside texts only, and skips the character after a backslash so that an escaped
// quote does not end the text. Whether the brackets match is left to the parser. 512 open
// containers pass, the 513th is refused.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::string Json::write(const nlohmann::json& value, size_t limit) {
    // Iterative, so that no value is too deep to write: one frame per open container.
    struct Frame {
        // Points into the caller's value, which must stay unchanged until write() returns.
        const nlohmann::json* container;
        // The member to print next; at cend() only the closing bracket is left.
        nlohmann::json::const_iterator next;
        size_t depth;
    };
    std::string out;
    std::vector<Frame> open;
    auto begin = [&](const nlohmann::json& v, size_t depth) {
        // An empty container gets no frame: scalar() prints it whole as "{}" or "[]".
        if ((v.is_object() || v.is_array()) && !v.empty()) {
            out += v.is_object() ? "{\n" : "[\n";
            open.push_back({&v, v.cbegin(), depth});
        } else {
            out += scalar(v);
        }
    };
    begin(value, 0);
    // One step can overshoot the limit by a whole text, so this only ends the walk early and
    // cutAt() does the exact cut.
    while (!open.empty() && out.size() <= limit) {
        Frame& frame = open.back();
        const bool isObject = frame.container->is_object();
        if (frame.next == frame.container->cend()) {
            out += "\n" + indent(frame.depth) + (isObject ? "}" : "]");
            open.pop_back();
            continue;
        }
        // The comma goes before each member but the first, so none trails the last.
        if (frame.next != frame.container->cbegin()) out += ",\n";
        out += indent(frame.depth + 1);
        // Wrapping the key in a JSON value gets it quoted and escaped like any other text.
        if (isObject) out += scalar(nlohmann::json(frame.next.key())) + " : ";
        // Refers into the value, not the frame, so it stays good when begin() grows the stack. The
        // iterator has to advance before that call, as `frame` may dangle after it.
        const nlohmann::json& member = *frame.next;
        ++frame.next;
        begin(member, frame.depth + 1); // may move `frame`
    }
    cutAt(out, limit);
    return out;
}

namespace {

// The reader of parseSecret(): recursive descent over the grammar of RFC 8259, with the general
// reader's rules for numbers (an integer that fits 64 bits stays an integer, unsigned unless
// negative; any other number is a double), texts (valid UTF-8, no control characters, escapes with
// paired surrogates) and a UTF-8 byte-order mark before the value.
Error tooDeep() {
    return Error{"Json", 0, "Json: the value nests deeper than " + std::to_string(kMaxDepth) + " levels"};
}

// Each reading method starts with m_at on the first character of its item and, on success, leaves
// it just past the last. After a failure the position and the output are meaningless: nothing
// rewinds, and read() drops the partial value.
class SecretReader {
public:
    explicit SecretReader(std::string_view text) : m_text(text) {}

    std::optional<nlohmann::json> read() {
        if (m_text.starts_with("\xEF\xBB\xBF")) m_at = 3;
        nlohmann::json value;
        if (!value_(value, 0)) return std::nullopt;
        skipSpace();
        // A NUL after the value ends the input, as it does for parse().
        if (m_at != m_text.size() && m_text[m_at] != '\0') return std::nullopt;
        return value;
    }

private:
    void skipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    // substr() shortens at the end of the text, so a word broken off there simply differs. What
    // follows the word is not looked at: in "truex" the x is left for the caller, which refuses
    // it.
    bool literal(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word) return false;
        m_at += word.size();
        return true;
    }
    bool value_(nlohmann::json& out, int depth) {
        skipSpace();
        if (m_at >= m_text.size()) return false;
        switch (m_text[m_at]) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            // Moved, so that a long text's buffer is handed on instead of copied and freed.
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default:
            return number(out);
        }
    }
    bool object(nlohmann::json& out, int depth) {
        // Counts as nestsTooDeep() does, the outermost container being level 1, and so bounds the
        // recursion within the reader itself.
        if (depth > kMaxDepth) return false;
        ++m_at;
        out = nlohmann::json::object();
        skipSpace();
        // The empty object is settled before the loop, so a name must follow each comma and
        // {"a":1,} is refused.
        if (m_at < m_text.size() && m_text[m_at] == '}') return ++m_at, true;
        while (true) {
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '"') return false;
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != ':') return false;
            ++m_at;
            nlohmann::json member;
            if (!value_(member, depth)) return false;
            out[std::move(key)] = std::move(member); // the last of equal names wins, as in parse()
            skipSpace();
            if (m_at >= m_text.size()) return false;
            if (m_text[m_at] == '}') return ++m_at, true;
            if (m_text[m_at++] != ',') return false;
        }
    }
    bool array(nlohmann::json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;
        out = nlohmann::json::array();
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == ']') return ++m_at, true;
        while (true) {
            nlohmann::json item;
            // A bracket right after a comma, as in [1,], ends up in number(), which finds no digit
            // and fails.
            if (!value_(item, depth)) return false;
            out.push_back(std::move(item));
            skipSpace();
            if (m_at >= m_text.size()) return false;
            if (m_text[m_at] == ']') return ++m_at, true;
            if (m_text[m_at++] != ',') return false;
        }
    }
    // Any character that starts no other value lands here, so this also refuses stray ones. After
    // a leading 0 no further digit is taken: "01" reads as 0 and the 1 left over fails in the
    // caller.
    bool number(nlohmann::json& out) {
        const size_t start = m_at;
        auto digits = [&] {
            size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        const bool negative = m_at < m_text.size() && m_text[m_at] == '-';
        if (negative) ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (digits() == 0)
            return false;
        bool integral = true;
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            integral = false;
            if (digits() == 0) return false;
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            integral = false;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) ++m_at;
            if (digits() == 0) return false;
        }
        // A copy, because the strto functions need a terminating NUL that the view does not
        // promise.
        const std::string token(m_text.substr(start, m_at - start));
        char* end = nullptr;
        if (integral) {
            // strtoll() and strtoull() set errno on overflow but do not clear it on success. An
            // integer out of range falls through to the double: 18446744073709551615 stays
            // unsigned, while 18446744073709551616 becomes about 1.8e19.
            errno = 0;
            if (negative) {
                long long number = std::strtoll(token.c_str(), &end, 10);
                if (errno == 0) return out = static_cast<int64_t>(number), true;
            } else {
                unsigned long long number = std::strtoull(token.c_str(), &end, 10);
                if (errno == 0) return out = static_cast<uint64_t>(number), true;
            }
        }
        const double number = std::strtod(token.c_str(), &end);
        if (!std::isfinite(number)) return false; // past the range of a double: refused, as parse() does
        out = number;
        return true;
    }
    // Reads four hex digits, or gives -1 when fewer remain or one is not hex. "00e9" runs through
    // 0, 0, 14 and 14 * 16 + 9 = 233.
    int hex4() {
        if (m_text.size() - m_at < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_at++];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        return code;
    }
    // Expects no surrogate and nothing above 0x10FFFF, which escape() ensures. 0x20AC takes the
    // three-byte branch and gives E2 82 AC.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // The length of the well-formed UTF-8 sequence at m_at (0: none).
    size_t utf8Length() const {
        // Past the end this gives 0x100, which lies outside each range below, so a sequence broken
        // off by the end counts as malformed.
        auto byte = [&](size_t i) -> unsigned {
            return m_at + i < m_text.size() ? static_cast<unsigned char>(m_text[m_at + i]) : 0x100;
        };
        auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
        unsigned lead = byte(0);
        // The second byte's range narrows after some leads: E0 and F0 would otherwise admit
        // overlong forms, ED surrogates, and F4 codes above 0x10FFFF. Leads C0, C1 and F5 upwards
        // match no case and give 0.
        if (in(lead, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (lead == 0xE0) return in(byte(1), 0xA0, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        if (in(lead, 0xE1, 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(byte(1), 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xED) return in(byte(1), 0x80, 0x9F) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xF0)
            return in(byte(1), 0x90, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        if (in(lead, 0xF1, 0xF3))
            return in(byte(1), 0x80, 0xBF) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        if (lead == 0xF4)
            return in(byte(1), 0x80, 0x8F) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        return 0;
    }
    bool string(std::string& out) {
        ++m_at; // the opening quote
        // The decoded text is never longer than its source: one buffer of that size, never grown.
        size_t end = m_at;
        // A backslash takes its next character along, so an escaped quote does not stop the scan;
        // a lone one at the end carries `end` past the size.
        while (end < m_text.size() && m_text[end] != '"')
            end += m_text[end] == '\\' ? 2 : 1;
        if (end >= m_text.size()) return false;
        out.reserve(end - m_at);
        // Needs no bounds check: the scan found a closing quote, and the steps below either stop
        // at that same quote or fail before it.
        while (true) {
            unsigned char c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') return ++m_at, true;
            if (c < 0x20) return false;
            if (c < 0x80) {
                if (c != '\\') {
                    out += static_cast<char>(c);
                    ++m_at;
                    continue;
                }
                if (!escape(out)) return false;
                continue;
            }
            size_t length = utf8Length();
            if (length == 0) return false;
            out.append(m_text.substr(m_at, length));
            m_at += length;
        }
    }
    bool escape(std::string& out) {
        ++m_at; // the backslash
        if (m_at >= m_text.size()) return false;
        char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        int code = hex4();
        // A low surrogate may not come first; -1 from hex4() is refused here too.
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!literal("\\u")) return false;
            int low = hex4();
            // The lower bound also catches the -1 of a failed hex4().
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Ten bits come from each half: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, static_cast<uint32_t>(code));
        return true;
    }

    // Not owned: the text must outlive the reader.
    std::string_view m_text;
    // Index of the next unread byte, shared by all the reading methods; it only moves forward.
    size_t m_at = 0;
};

} // namespace

Result<nlohmann::json> Json::parseSecret(std::string_view text) {
    // Checked ahead of the reader, whose nullopt could not tell excessive depth from malformed
    // text.
    if (nestsTooDeep(text)) return tooDeep();
    auto value = SecretReader(text).read();
    if (!value) return Error{"Json", 0, "Json: the text is not valid JSON"};
    // Moved out, as a copy would leave the secret's texts behind in the memory freed on return.
    return std::move(*value);
}

Result<nlohmann::json> Json::parse(std::string_view text) {
    if (nestsTooDeep(text)) return tooDeep();
    // No callback, and exceptions off: malformed text gives a discarded value, which differs from
    // the null that a valid "null" gives.
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return Error{"Json", 0, "Json: the text is not valid JSON"};
    return value;
}

} // namespace platform
