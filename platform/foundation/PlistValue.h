// One property-list value: text, integer, real, boolean, date, data, array or dictionary.
//
// The value type of PropertyList files and of UserDefaults. It is a plain value (copies are deep)
// and never "absent": absence is spelled std::optional<PlistValue> where it matters.
//
//     PlistValue v = PlistValue::Dictionary{{"day", "20261214"}, {"time", int64_t(60)}};
//     if (const auto* day = v.find("day"); day && day->string()) use(*day->string());
//
// Dates are seconds since 1970 (TimeInterval); data is raw bytes. A default-made value is an
// empty dictionary.
#pragma once

#include "platform/foundation/Clock.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;
    using Data = std::vector<uint8_t>;
    struct Date {
        TimeInterval secondsSince1970 = 0;
        bool operator==(const Date&) const = default;
    };
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dictionary };

    PlistValue() : m_value(Dictionary{}) {}
    PlistValue(std::string text) : m_value(std::move(text)) {}
    PlistValue(const char* text) : m_value(std::string(text)) {}
    PlistValue(bool flag) : m_value(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) PlistValue(T number) : m_value(static_cast<int64_t>(number)) {}
    PlistValue(double number) : m_value(number) {}
    PlistValue(Date date) : m_value(date) {}
    PlistValue(Data bytes) : m_value(std::move(bytes)) {}
    PlistValue(Array items) : m_value(std::move(items)) {}
    PlistValue(Dictionary members) : m_value(std::move(members)) {}

    // NOTE: copying, moving and destroying are defined in PlistValue.cpp, not inline. Inlined, the
    // variant's visit over all eight kinds let GCC 12 (-O2) report the storage of kinds a value does
    // not hold as maybe-uninitialised wherever a temporary value was moved or destroyed.
    PlistValue(const PlistValue&);
    PlistValue(PlistValue&&) noexcept;
    PlistValue& operator=(const PlistValue&);
    PlistValue& operator=(PlistValue&&) noexcept;
    ~PlistValue();

    Type type() const { return static_cast<Type>(m_value.index()); }

    // The value when it has that type, else nullptr.
    const std::string* string() const { return std::get_if<std::string>(&m_value); }
    const int64_t* integer() const { return std::get_if<int64_t>(&m_value); }
    const double* real() const { return std::get_if<double>(&m_value); }
    const bool* boolean() const { return std::get_if<bool>(&m_value); }
    const Date* date() const { return std::get_if<Date>(&m_value); }
    const Data* data() const { return std::get_if<Data>(&m_value); }
    const Array* array() const { return std::get_if<Array>(&m_value); }
    Array* array() { return std::get_if<Array>(&m_value); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&m_value); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&m_value); }

    // An integer or a real as a double.
    std::optional<double> number() const;
    // The member `key` of a dictionary, or nullptr (also when this is no dictionary).
    const PlistValue* find(const std::string& key) const;

    bool operator==(const PlistValue&) const = default;

private:
    // Order matches Type.
    std::variant<std::string, int64_t, double, bool, Date, Data, Array, Dictionary> m_value;
};

} // namespace platform
