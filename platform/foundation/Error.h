// Error values and Result<T>.
//
// Ordinary failures are values, never exceptions: a fallible synchronous call returns
// Result<T>, an asynchronous one hands a platform::Error to its failure callback.
//
//     Result<std::string> text = Files::readText(path);
//     if (!text.ok()) { log(text.error().description); return; }
//     use(text.value());
//
// Result deliberately has no operator bool: write ok() so the reader sees the check.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string domain;
    int code = 0;
    // What a screen may show the user.
    std::string description;
    // What only the logs show: the URL, the library's own message. Empty for most errors.
    std::string detail = {};

    // The line a log keeps: the description, and the detail after it in parentheses.
    std::string logText() const { return detail.empty() ? description : description + " (" + detail + ")"; }

    bool operator==(const Error&) const = default;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_value(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_value.index() == 0; }
    const T& value() const& {
        assert(ok());
        return std::get<0>(m_value);
    }
    T& value() & {
        assert(ok());
        return std::get<0>(m_value);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(m_value));
    }
    const Error& error() const {
        assert(!ok());
        return std::get<1>(m_value);
    }
    // The value, or `fallback` when this holds an error.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_value;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    const Error& error() const {
        assert(m_failed);
        return m_error;
    }

private:
    Error m_error;
    bool m_failed = false;
};

} // namespace platform
