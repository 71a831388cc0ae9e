/*
 * Stores header fields in a plain vector and searches it linearly, comparing names through
 * namesEqual().
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool HttpHeaders::namesEqual(std::string_view a, std::string_view b) {
    // Names of different length are unequal. The unsigned parameters matter because std::tolower()
    // is undefined for negative char values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void HttpHeaders::set(std::string name, std::string value) {
    auto first = std::ranges::find_if(m_fields, [&](const Field& f) { return namesEqual(f.first, name); });
    if (first == m_fields.end()) {
        m_fields.emplace_back(std::move(name), std::move(value));
        return;
    }
    *first = Field(std::move(name), std::move(value));
    // Compares with the stored name, since `name` has been moved from by now. Setting "accept" on
    // Accept, Host, ACCEPT leaves accept, Host.
    auto rest = std::remove_if(first + 1, m_fields.end(),
                               [&](const Field& f) { return namesEqual(f.first, first->first); });
    m_fields.erase(rest, m_fields.end());
}

void HttpHeaders::add(std::string name, std::string value) {
    m_fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(m_fields, [&](const Field& f) { return namesEqual(f.first, name); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const Field& f : m_fields) {
        if (namesEqual(f.first, name)) return f.second;
    }
    return std::nullopt;
}

} // namespace platform
