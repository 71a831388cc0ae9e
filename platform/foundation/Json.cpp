#include "platform/foundation/Json.h"

#include <vector>

namespace platform {

namespace {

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
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
}

// Deepest nesting parse() accepts: write() and the value's users recurse, and a hostile reply must
// not exhaust the stack.
constexpr int kMaxDepth = 512;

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
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
        size_t depth;
    };
    std::string out;
    std::vector<Frame> open;
    auto begin = [&](const nlohmann::json& v, size_t depth) {
        if ((v.is_object() || v.is_array()) && !v.empty()) {
            out += v.is_object() ? "{\n" : "[\n";
            open.push_back({&v, v.cbegin(), depth});
        } else {
            out += scalar(v);
        }
    };
    begin(value, 0);
    while (!open.empty() && out.size() <= limit) {
        Frame& frame = open.back();
        const bool isObject = frame.container->is_object();
        if (frame.next == frame.container->cend()) {
            out += "\n" + indent(frame.depth) + (isObject ? "}" : "]");
            open.pop_back();
            continue;
        }
        if (frame.next != frame.container->cbegin()) out += ",\n";
        out += indent(frame.depth + 1);
        if (isObject) out += scalar(nlohmann::json(frame.next.key())) + " : ";
        const nlohmann::json& member = *frame.next;
        ++frame.next;
        begin(member, frame.depth + 1); // may move `frame`
    }
    cutAt(out, limit);
    return out;
}

Result<nlohmann::json> Json::parse(std::string_view text) {
    if (nestsTooDeep(text))
        return Error{"Json", 0, "Json: the value nests deeper than " + std::to_string(kMaxDepth) + " levels"};
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return Error{"Json", 0, "Json: the text is not valid JSON"};
    return value;
}

} // namespace platform
