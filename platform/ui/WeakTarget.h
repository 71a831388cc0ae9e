// The weakly held target of an action or completion. Without a target the action always runs;
// with one it runs only while the target lives, and the target is kept alive during the call:
//
//     if (auto keep = m_target.hold()) action();   // keep: engaged unless the target has died
#pragma once

#include <memory>
#include <optional>

namespace platform {

class WeakTarget {
public:
    WeakTarget() = default;
    WeakTarget(std::weak_ptr<const void> target) : m_target(std::move(target)), m_set(!isEmpty(m_target)) {}

    bool isSet() const { return m_set; }
    // A strong reference to hold during the call (null when no target was given), or nullopt when
    // the target has died.
    std::optional<std::shared_ptr<const void>> hold() const {
        auto strong = m_target.lock();
        if (m_set && !strong) return std::nullopt;
        return strong;
    }
    bool isSameAs(const std::weak_ptr<const void>& other) const {
        return !m_target.owner_before(other) && !other.owner_before(m_target);
    }

    static bool isEmpty(const std::weak_ptr<const void>& w) {
        std::weak_ptr<const void> empty;
        return !w.owner_before(empty) && !empty.owner_before(w);
    }

private:
    std::weak_ptr<const void> m_target;
    bool m_set = false;
};

} // namespace platform
