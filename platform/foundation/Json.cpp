#include "platform/foundation/Json.h"

namespace platform {

namespace {

std::string scalar(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeValue(std::string& out, const nlohmann::json& value, int depth) {
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ",\n";
            first = false;
            out += indent + scalar(nlohmann::json(key)) + " : ";
            writeValue(out, member, depth + 1);
        }
        out += "\n" + closing + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += indent;
            writeValue(out, element, depth + 1);
        }
        out += "\n" + closing + "]";
    } else {
        out += scalar(value);
    }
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

std::string Json::write(const nlohmann::json& value) {
    std::string out;
    writeValue(out, value, 0);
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
