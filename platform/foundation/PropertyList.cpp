#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Files.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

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

Result<Node> toNode(const PlistValue& value);

Result<Node> toContainer(const PlistValue& value) {
    if (const auto* items = value.array()) {
        Node array(plist_new_array());
        for (const auto& item : *items) {
            auto child = toNode(item);
            if (!child.ok()) return child.error();
            plist_array_append_item(array.get(), std::move(child).value().release());
        }
        return array;
    }
    Node dict(plist_new_dict());
    for (const auto& [key, member] : *value.dictionary()) {
        if (key.find('\0') != std::string::npos) return plistError("a key holds a NUL character");
        auto child = toNode(member);
        if (!child.ok()) return child.error();
        plist_dict_set_item(dict.get(), key.c_str(), std::move(child).value().release());
    }
    return dict;
}

Result<Node> toNode(const PlistValue& value) {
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
        double seconds = std::floor(value.date()->secondsSince1970 - kPlistEpoch);
        if (!(seconds >= std::numeric_limits<int32_t>::min() &&
              seconds <= std::numeric_limits<int32_t>::max()))
            return plistError("a date lies outside the range of property-list dates");
        return Node(plist_new_date(static_cast<int32_t>(seconds), 0));
    }
    case PlistValue::Type::Data: {
        const auto& bytes = *value.data();
        return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case PlistValue::Type::Array:
    case PlistValue::Type::Dictionary:
        return toContainer(value);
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
    case PLIST_STRING:
    case PLIST_KEY: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        PlistValue result(std::string(text ? text : ""));
        std::free(text);
        return result;
    }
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

} // namespace

Result<PlistValue> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty()) return plistError("the property list is empty");
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return plistError("the property list is too large");
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    Node root(raw);
    if (!root) return plistError("not a readable property list");
    return fromNode(root.get());
}

Result<std::string> PropertyList::toXml(const PlistValue& value) {
    auto root = toNode(value);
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
    auto bytes = Files::readText(path);
    if (!bytes.ok()) return bytes.error();
    auto value = parse(bytes.value());
    if (!value.ok()) return inContext(path, value.error());
    return value;
}

Result<void> PropertyList::writeFile(const std::string& path, const PlistValue& value, mode_t mode) {
    auto xml = toXml(value);
    if (!xml.ok()) return inContext("cannot write " + path, xml.error());
    return Files::writeAtomically(path, xml.value(), mode);
}

} // namespace platform
