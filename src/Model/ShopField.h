// A field of the two shop records whose screens tell a JSON null apart from a missing key
// (`GoodsDetail`, `OrderDetail`). It is in one of three states:
//   - unset: the reply lacked the key (the default);
//   - null: the reply held JSON null there;
//   - value: the reply held a value.
//
//     if (detail.count.isNull()) showCount("0");
//     else showCount(detail.count.value());     // value() is T{} while unset or null
#pragma once

#include <utility>

namespace veltrox {

template <typename T> class ShopField {
public:
    enum class State { Unset, Null, Value };

    ShopField() = default;
    ShopField(T value) : m_state(State::Value), m_value(std::move(value)) {}
    static ShopField null() {
        ShopField field;
        field.m_state = State::Null;
        return field;
    }

    State state() const { return m_state; }
    bool isUnset() const { return m_state == State::Unset; }
    bool isNull() const { return m_state == State::Null; }
    bool hasValue() const { return m_state == State::Value; }

    // The stored value; T{} while the field is unset or null.
    const T& value() const { return m_value; }
    T valueOr(T fallback) const { return hasValue() ? m_value : std::move(fallback); }

    void set(T value) {
        m_state = State::Value;
        m_value = std::move(value);
    }
    void setNull() {
        m_state = State::Null;
        m_value = T{};
    }
    void reset() {
        m_state = State::Unset;
        m_value = T{};
    }

    bool operator==(const ShopField&) const = default;

private:
    State m_state = State::Unset;
    T m_value{};
};

} // namespace veltrox
