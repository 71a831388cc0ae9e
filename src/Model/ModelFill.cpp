/*
 * Turns loosely typed JSON values into model fields. The fillers look their key up through
 * member(), where a null pointer means absent, as distinct from a JSON null that is present, and
 * then convert or copy the value. They differ in what absence and null do: text() keeps the field
 * on absence, integer(), boolean() and textList() reset it, and the byName() overloads skip null
 * or, for a ShopField, record it.
 */
#include "Model/ModelFill.h"

#include "platform/foundation/Text.h"

#include <cmath>
#include <limits>

namespace veltrox {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t saturate(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (value >= 9223372036854775808.0) return kMax;
    // The lower limit -2^63 itself fits int64_t, so the strict comparison lets it through to the
    // cast.
    if (value < -9223372036854775808.0) return kMin;
    return static_cast<int64_t>(value);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

// The pointer leads into `dict`, so it must not be used after `dict` is gone or the member is
// removed.
const ModelFill::json* ModelFill::member(const json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

ModelFill::json ModelFill::valueOf(const json& dict, std::string_view key) {
    const json* value = member(dict, key);
    return value ? *value : json();
}

std::string ModelFill::textOf(const json& value) {
    switch (value.type()) {
    case json::value_t::string:
        return value.get_ref<const std::string&>();
    case json::value_t::number_integer:
        return std::to_string(value.get<int64_t>());
    case json::value_t::number_unsigned:
        return std::to_string(value.get<uint64_t>());
    case json::value_t::number_float: {
        double number = value.get<double>();
        // Below 1e15 an integral double converts exactly, so 39.0 gives "39"; 39.5 goes to dump()
        // and keeps its fraction.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15)
            return std::to_string(static_cast<int64_t>(number));
        return value.dump();
    }
    case json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    case json::value_t::null:
    case json::value_t::discarded:
        return {};
    default:
        // Lists, dictionaries and binary values: never expected; kept readable instead of dropped.
        return value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

int64_t ModelFill::integerOf(const json& value) {
    switch (value.type()) {
    case json::value_t::number_integer:
        return value.get<int64_t>();
    case json::value_t::number_unsigned: {
        uint64_t number = value.get<uint64_t>();
        // Compared while still unsigned, because a value above kMax would turn negative if cast
        // first.
        return number > static_cast<uint64_t>(kMax) ? kMax : static_cast<int64_t>(number);
    }
    case json::value_t::number_float:
        return saturate(value.get<double>());
    case json::value_t::string:
        return platform::Text::longLongValue(value.get_ref<const std::string&>());
    case json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    default:
        return 0;
    }
}

bool ModelFill::boolOf(const json& value) {
    switch (value.type()) {
    case json::value_t::boolean:
        return value.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        // Only the test against zero counts: an unsigned value beyond int64_t may change sign here
        // but stays non-zero.
        return value.get<int64_t>() != 0;
    case json::value_t::number_float:
        return value.get<double>() != 0.0;
    case json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        size_t i = 0;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        // At most one sign is skipped, then zeros: " +07" stops at '7' and is true, "-0.5" stops
        // at '.' and is false.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        while (i < text.size() && text[i] == '0')
            ++i;
        // Empty text, or blanks, a sign and zeros alone, ends here before text[i] is read.
        if (i == text.size()) return false;
        char c = text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default:
        return false;
    }
}

void ModelFill::text(const json& dict, std::string_view key, std::string& field, std::string_view nullText) {
    const json* value = member(dict, key);
    // Absence leaves early, so `nullText` replaces the old value just for an explicit null.
    if (!value) return;
    field = value->is_null() ? std::string(nullText) : textOf(*value);
}

void ModelFill::integer(const json& dict, std::string_view key, int64_t& field) {
    const json* value = member(dict, key);
    // Unlike in text(), an absent key overwrites the old value, so a refilled model keeps no stale
    // number.
    field = value ? integerOf(*value) : 0;
}

void ModelFill::boolean(const json& dict, std::string_view key, bool& field) {
    const json* value = member(dict, key);
    field = value ? boolOf(*value) : false;
}

void ModelFill::textList(const json& dict, std::string_view key, std::vector<std::string>& field) {
    // Cleared before the checks, so a missing or non-list value leaves no items from an earlier
    // fill.
    field.clear();
    const json* items = member(dict, key);
    if (!items || !items->is_array()) return;
    field.reserve(items->size());
    for (const json& item : *items)
        field.push_back(textOf(item));
}

void ModelFill::byName(const json& dict, std::string_view key, std::string& field) {
    const json* value = member(dict, key);
    if (value && !value->is_null()) field = textOf(*value);
}

void ModelFill::byName(const json& dict, std::string_view key, json& field) {
    const json* value = member(dict, key);
    if (value && !value->is_null()) field = *value;
}

void ModelFill::byName(const json& dict, std::string_view key, ShopField<std::string>& field) {
    const json* value = member(dict, key);
    if (!value) return;
    // Absence has already returned, so the marker records a null that the reply really contained.
    if (value->is_null())
        field.setNull();
    else
        field.set(textOf(*value));
}

void ModelFill::byName(const json& dict, std::string_view key, ShopField<json>& field) {
    const json* value = member(dict, key);
    if (!value) return;
    if (value->is_null())
        field.setNull();
    else
        field.set(*value);
}

} // namespace veltrox
