/*
 * Keeps one optional text behind a mutex that reads and writes both lock; readers get a copy, so
 * nothing refers to m_string after unlocking.
 */
#include "platform/device/Pasteboard.h"

#include "platform/device/SharedKit.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    return sharedKit<Pasteboard>();
}

std::optional<std::string> Pasteboard::string() const {
    std::lock_guard lock(m_mutex);
    return m_string;
}

void Pasteboard::setString(std::string text) {
    std::lock_guard lock(m_mutex);
    m_string = std::move(text);
}

void Pasteboard::clear() {
    std::lock_guard lock(m_mutex);
    m_string.reset();
}

} // namespace platform
