#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Files.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr double kPlistEpoch = 978307200.0;

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistFree>;

const std::string kPrefix = "PropertyList: ";

Error plistError(const std::string& reason) {
    return Error{"PropertyList", 0, kPrefix + reason};
}

// The same error with `context` (naming the file) before its reason.
Error inContext(const std::string& context, const Error& error) {
    return plistError(context + ": " + error.description.substr(kPrefix.size()));
}

// `depth`: how many containers hold the value (the top level is held by none).
Result<Node> toNode(const PlistValue& value, int depth);

Result<Node> toContainer(const PlistValue& value, int depth) {
    // The reader refuses a file nesting deeper: nothing is written that cannot be read back.
    if (depth >= PropertyList::kMaxDepth)
        return plistError("nests deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels");
    if (const auto* items = value.array()) {
        Node array(plist_new_array());
        for (const auto& item : *items) {
            auto child = toNode(item, depth + 1);
            if (!child.ok()) return child.error();
            plist_array_append_item(array.get(), std::move(child).value().release());
        }
        return array;
    }
    Node dict(plist_new_dict());
    for (const auto& [key, member] : *value.dictionary()) {
        if (key.find('\0') != std::string::npos) return plistError("a key holds a NUL character");
        auto child = toNode(member, depth + 1);
        if (!child.ok()) return child.error();
        plist_dict_set_item(dict.get(), key.c_str(), std::move(child).value().release());
    }
    return dict;
}

Result<Node> toNode(const PlistValue& value, int depth) {
    switch (value.type()) {
    case PlistValue::Type::String:
        if (value.string()->find('\0') != std::string::npos)
            return plistError("a text holds a NUL character");
        return Node(plist_new_string(value.string()->c_str()));
    case PlistValue::Type::Integer:
        return Node(plist_new_uint(static_cast<uint64_t>(*value.integer())));
    case PlistValue::Type::Real:
        return Node(plist_new_real(*value.real()));
    case PlistValue::Type::Boolean:
        return Node(plist_new_bool(*value.boolean() ? 1 : 0));
    case PlistValue::Type::Date: {
        if (!PropertyList::holdsDate(value.date()->secondsSince1970))
            return plistError("a date lies outside the range of property-list dates");
        double seconds = std::floor(value.date()->secondsSince1970 - kPlistEpoch);
        return Node(plist_new_date(static_cast<int32_t>(seconds), 0));
    }
    case PlistValue::Type::Data: {
        const auto& bytes = *value.data();
        return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case PlistValue::Type::Array:
    case PlistValue::Type::Dictionary:
        return toContainer(value, depth);
    }
    return plistError("unknown value type");
}

Result<PlistValue> fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return PlistValue(flag != 0);
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        return PlistValue(static_cast<int64_t>(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return PlistValue(number);
    }
    case PLIST_STRING: {
        // By pointer and length: libplist's copying getter aborts on a text holding a NUL.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PlistValue(text ? std::string(text, length) : std::string());
    }
    case PLIST_KEY:
        // Only in a damaged file; libplist's getter for it aborts on some of them.
        return plistError("holds a key where a value belongs");
    case PLIST_DATE: {
        int32_t seconds = 0, micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        return PlistValue(PlistValue::Date{kPlistEpoch + seconds + micros / 1e6});
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        PlistValue::Data data(bytes, bytes + length);
        std::free(bytes);
        return PlistValue(std::move(data));
    }
    case PLIST_ARRAY: {
        PlistValue::Array items;
        uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = fromNode(plist_array_get_item(node, i));
            if (!item.ok()) return item.error();
            items.push_back(std::move(item).value());
        }
        return PlistValue(std::move(items));
    }
    case PLIST_DICT: {
        PlistValue::Dictionary members;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        while (it) {
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, it, &key, &child);
            if (!child) {
                std::free(key);
                break;
            }
            auto member = fromNode(child);
            std::string name(key ? key : "");
            std::free(key);
            if (!member.ok()) {
                std::free(it);
                return member.error();
            }
            members.insert_or_assign(std::move(name), std::move(member).value());
        }
        std::free(it);
        return PlistValue(std::move(members));
    }
    default:
        return plistError("holds a value of a kind the app does not use (UID)");
    }
}

constexpr int kMaxDepth = PropertyList::kMaxDepth;

// Where the comment or character data starting at `at` ends (one past its terminator, as libplist
// ends it: at the first one), npos when it is not closed; `at` itself when none starts there.
size_t skipUnparsed(std::string_view text, size_t at) {
    static constexpr std::pair<std::string_view, std::string_view> kUnparsed[] = {{"<!--", "-->"},
                                                                                  {"<![CDATA[", "]]>"}};
    for (const auto& [open, close] : kUnparsed) {
        if (!text.substr(at).starts_with(open)) continue;
        const size_t end = text.find(close, at + open.size());
        return end == std::string_view::npos ? end : end + close.size();
    }
    return at;
}

// Whether an XML property list opens more than kMaxDepth containers at once. Counts every
// non-empty <array> and <dict> start tag against its end tag, so that the count never falls short
// of libplist's nesting:
// - comments and character data are skipped, as libplist skips them;
// - an end tag with nothing open is not counted (libplist stops reading at the end of the root);
// - a processing instruction or declaration inside a container is refused: what libplist skips
//   there could hide end tags. In the prolog, with nothing open, it is read as any other text.
bool xmlNestsTooDeep(std::string_view text) {
    int depth = 0;
    size_t at = text.find('<');
    while (at != std::string_view::npos) {
        if (size_t past = skipUnparsed(text, at); past != at) {
            if (past == std::string_view::npos) return true;
            at = text.find('<', past);
            continue;
        }
        const std::string_view rest = text.substr(at);
        if (depth > 0 && (rest.starts_with("<?") || rest.starts_with("<!"))) return true;
        const size_t end = rest.find('>');
        if (end == std::string_view::npos) break;
        std::string_view tag = rest.substr(1, end - 1);
        at = text.find('<', at + 1);
        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
            ++nameEnd;
        std::string_view name = tag.substr(0, nameEnd);
        if (name != "array" && name != "dict") continue;
        if (closing)
            depth = std::max(depth - 1, 0);
        else if (!tag.ends_with('/') && ++depth > kMaxDepth)
            return true;
    }
    return false;
}

// Whether a binary property list nests more than kMaxDepth containers (or refers to itself, which
// nests without end). Walks the object table with a stack of its own; gives up (true) on a table
// too damaged to walk, which libplist refuses too.
bool binaryNestsTooDeep(std::string_view bytes) {
    constexpr size_t kTrailer = 32;
    if (bytes.size() < 8 + kTrailer) return true;
    auto number = [&](size_t at, size_t width, uint64_t& out) {
        if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return false;
        out = 0;
        for (size_t i = 0; i < width; ++i)
            out = (out << 8) | static_cast<unsigned char>(bytes[at + i]);
        return true;
    };
    const size_t trailer = bytes.size() - kTrailer;
    const size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const size_t refSize = static_cast<unsigned char>(bytes[trailer + 7]);
    uint64_t objects = 0, top = 0, table = 0;
    if (!number(trailer + 8, 8, objects) || !number(trailer + 16, 8, top) || !number(trailer + 24, 8, table))
        return true;
    if (objects == 0 || top >= objects || table >= bytes.size() || offsetSize == 0 ||
        (bytes.size() - table) / offsetSize < objects)
        return true;
    // The children (object indexes) of a container object; false for a malformed one.
    auto children = [&](uint64_t index, std::vector<uint64_t>& out) {
        out.clear();
        uint64_t offset = 0;
        if (!number(table + index * offsetSize, offsetSize, offset) || offset >= bytes.size()) return false;
        const auto marker = static_cast<unsigned char>(bytes[offset]);
        const unsigned kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true; // not a container
        uint64_t count = marker & 0x0F;
        size_t refs = offset + 1;
        if (count == 0x0F) {
            if (refs >= bytes.size()) return false;
            const auto intMarker = static_cast<unsigned char>(bytes[refs]);
            if ((intMarker >> 4) != 0x1) return false;
            const size_t width = size_t(1) << (intMarker & 0x0F);
            if (!number(refs + 1, width, count)) return false;
            refs += 1 + width;
        }
        const uint64_t total = kind == 0xD ? count * 2 : count;
        if (refSize == 0 || total > (bytes.size() - std::min(refs, bytes.size())) / refSize) return false;
        for (uint64_t i = 0; i < total; ++i) {
            uint64_t child = 0;
            if (!number(refs + i * refSize, refSize, child) || child >= objects) return false;
            out.push_back(child);
        }
        return true;
    };
    // Depth-first, each frame holding the children still to visit; visits are bounded so that a
    // table sharing objects many times over cannot make the walk itself unbounded.
    constexpr size_t kMaxVisits = 1 << 20;
    size_t visits = 0;
    std::vector<std::vector<uint64_t>> stack(1);
    if (!children(top, stack.back())) return true;
    while (!stack.empty()) {
        if (stack.back().empty()) {
            stack.pop_back();
            continue;
        }
        const uint64_t next = stack.back().back();
        stack.back().pop_back();
        if (++visits > kMaxVisits) return true;
        std::vector<uint64_t> grandchildren;
        if (!children(next, grandchildren)) return true;
        if (grandchildren.empty()) continue;
        if (stack.size() >= static_cast<size_t>(kMaxDepth)) return true;
        stack.push_back(std::move(grandchildren));
    }
    return false;
}

} // namespace

Result<PlistValue> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty()) return plistError("the property list is empty");
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return plistError("the property list is too large");
    const bool binary = bytes.starts_with("bplist");
    if (binary ? binaryNestsTooDeep(bytes) : xmlNestsTooDeep(bytes))
        return plistError("nests deeper than " + std::to_string(kMaxDepth) + " levels or is damaged");
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    Node root(raw);
    if (!root) return plistError("not a readable property list");
    return fromNode(root.get());
}

Result<std::string> PropertyList::toXml(const PlistValue& value) {
    auto root = toNode(value, 0);
    if (!root.ok()) return root.error();
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.value().get(), &xml, &length);
    if (!xml) return plistError("could not write XML");
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

Result<PlistValue> PropertyList::readFile(const std::string& path) {
    auto bytes = Files::readWhole(path, kLargestFile);
    if (!bytes.ok()) return bytes.error();
    auto value = parse(bytes.value());
    if (!value.ok()) return inContext(path, value.error());
    return value;
}

Result<void> PropertyList::writeFile(const std::string& path, const PlistValue& value, mode_t mode) {
    auto xml = toXml(value);
    if (!xml.ok()) return inContext("cannot write " + path, xml.error());
    if (xml.value().size() > kLargestFile)
        return plistError("cannot write " + path + ": longer than the " + std::to_string(kLargestFile) +
                          " bytes a property list may take");
    return Files::writeAtomically(path, xml.value(), mode);
}

bool PropertyList::holdsDate(TimeInterval secondsSince1970) {
    double seconds = std::floor(secondsSince1970 - kPlistEpoch);
    return seconds >= std::numeric_limits<int32_t>::min() && seconds <= std::numeric_limits<int32_t>::max();
}

} // namespace platform
