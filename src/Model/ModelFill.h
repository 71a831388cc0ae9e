// Filling reply models from the server's reply dictionaries (nlohmann::json).
//
// Service models (all but the shop's):
//   - a text field takes the reply value as text: a number as its decimal text; JSON null gives the
//     empty text (or the field's own null default, such as "0"); an absent key leaves the field as
//     it was;
//   - a list that is null, absent or not a list gives an empty list; items keep the reply's order.
// Shop models are filled by property name: a JSON null or an absent key leaves the field untouched,
// any other value is stored (lists and dictionaries unchanged); `ShopField` keeps the null as a marker.
//
// Every reader accepts any JSON value where it expects a dictionary: a reply that is not a
// dictionary simply fills nothing.
//
//     void ShareInfo::fill(const nlohmann::json& dict) {
//         ModelFill::text(dict, "shareUrl", shareUrl);
//         ...
//     }
#pragma once

#include "Model/ShopField.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrox {

class ModelFill {
public:
    using json = nlohmann::json;

    // The member `key` of `dict`; nullptr when `dict` is no dictionary or lacks the key.
    static const json* member(const json& dict, std::string_view key);
    // A pointer into a temporary would dangle: read a temporary's member with valueOf().
    static const json* member(json&& dict, std::string_view key) = delete;
    // A copy of the member `key` of `dict`; null when `dict` is no dictionary or lacks the key.
    static json valueOf(const json& dict, std::string_view key);

    // The text form of a reply value: text as it is, a number as its decimal text (an integral
    // floating-point value without a fraction), true and false as "1" and "0", null as the empty
    // text, a list or dictionary as its compact JSON text.
    static std::string textOf(const json& value);
    // The integer reading of a value: a number truncated towards zero, text by its leading decimal
    // integer (leading blanks and a sign allowed), true as 1; anything else 0. Saturates at the
    // limits of int64_t.
    static int64_t integerOf(const json& value);
    // The boolean reading of a value: true, a non-zero number, or text whose first non-blank
    // character (after a sign and leading zeros) is one of "YyTt1-9"; anything else false.
    static bool boolOf(const json& value);

    // Service rule: text field; null gives `nullText`, an absent key leaves `field` unchanged.
    static void text(const json& dict, std::string_view key, std::string& field,
                     std::string_view nullText = {});
    // Service rule: integer field; null or absent gives 0.
    static void integer(const json& dict, std::string_view key, int64_t& field);
    // Service rule: boolean field; null or absent gives false.
    static void boolean(const json& dict, std::string_view key, bool& field);
    // Service rule: list of texts; each element by textOf (a null element gives the empty text).
    static void textList(const json& dict, std::string_view key, std::vector<std::string>& field);
    // A new model filled from `dict` by its fill member (`&T::fill` unless another is named).
    template <typename T> static T make(const json& dict, void (T::*fill)(const json&) = &T::fill) {
        T model;
        (model.*fill)(dict);
        return model;
    }
    // The models of `items`, one per item in order (an item that is not a dictionary gives an empty
    // model, so positions are kept); none when `items` is not a list.
    template <typename T>
    static std::vector<T> listOf(const json& items, void (T::*fill)(const json&) = &T::fill) {
        std::vector<T> result;
        if (!items.is_array()) return result;
        result.reserve(items.size());
        for (const json& item : items)
            result.push_back(make<T>(item, fill));
        return result;
    }
    // Service rule: list of models from the member `key` (null, absent or not a list gives none).
    template <typename T>
    static void list(const json& dict, std::string_view key, std::vector<T>& field,
                     void (T::*fill)(const json&) = &T::fill) {
        const json* items = member(dict, key);
        field = items ? listOf<T>(*items, fill) : std::vector<T>{};
    }

    // Shop rule (by name, nulls skipped): text by textOf; null or absent leaves `field` unchanged.
    static void byName(const json& dict, std::string_view key, std::string& field);
    // Shop rule for list and dictionary fields: the value stored unchanged; null or absent untouched.
    static void byName(const json& dict, std::string_view key, json& field);
    // Shop rule with a null marker: null stores the marker, absent leaves the field unchanged.
    static void byName(const json& dict, std::string_view key, ShopField<std::string>& field);
    static void byName(const json& dict, std::string_view key, ShopField<json>& field);
};

} // namespace veltrox

// Fills the shop model member `field` from the key of the same name in `dict`.
#define VELTROX_FILL_BY_NAME(dict, field) ::veltrox::ModelFill::byName((dict), #field, field)
