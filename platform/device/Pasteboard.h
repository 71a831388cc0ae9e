// The phone's general pasteboard for text. Thread-safe.
//
// "Absent" (nothing copied yet) is kept apart from an empty text.
//
//     Pasteboard::general().setString(orderNumber);
//     auto text = Pasteboard::general().string();   // std::nullopt until something is copied
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Pasteboard {
public:
    static Pasteboard& general();

    std::optional<std::string> string() const;
    void setString(std::string text);
    // Empties the pasteboard (string() is absent again).
    void clear();

    void resetForTesting() { clear(); }

private:
    template <typename T> friend T& sharedKit();
    Pasteboard() = default;
    mutable std::mutex m_mutex;
    std::optional<std::string> m_string;
};

} // namespace platform
