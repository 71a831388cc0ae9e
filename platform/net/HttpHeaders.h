// HTTP header fields in the order they were set, looked up without regard to letter case.
//
// set() replaces every field of that name (keeping the position of the first); add() appends a
// further field of the same name, as a response may carry several "Set-Cookie" lines.
//
//     HttpHeaders headers;
//     headers.set("Accept", "application/json");
//     headers.value("accept");   // "application/json"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    void set(std::string name, std::string value);
    void add(std::string name, std::string value);
    void remove(std::string_view name);
    // The value of the first field of that name.
    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return value(name).has_value(); }

    const std::vector<Field>& fields() const { return m_fields; }
    bool empty() const { return m_fields.empty(); }
    size_t size() const { return m_fields.size(); }

    static bool namesEqual(std::string_view a, std::string_view b);

    bool operator==(const HttpHeaders&) const = default;

private:
    std::vector<Field> m_fields;
};

} // namespace platform
