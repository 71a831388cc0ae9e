// A quick swipe in one of the allowed directions (by default to the right).
#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <cstdint>

namespace platform {

enum class SwipeDirection : uint8_t { Right = 1, Left = 2, Up = 4, Down = 8 };

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create(std::weak_ptr<const void> target = {},
                                                          Action action = {}) {
        auto r = std::shared_ptr<SwipeGestureRecognizer>(new SwipeGestureRecognizer());
        if (action) r->addTarget(std::move(target), std::move(action));
        return r;
    }
    // A recogniser calling `method` on `receiver` while it lives.
    template <typename T, ReceiverMethod<T, GestureRecognizer&> M>
    static std::shared_ptr<SwipeGestureRecognizer> create(const std::shared_ptr<T>& receiver, M method) {
        auto r = create();
        r->addTarget(receiver, std::move(method));
        return r;
    }
    // A set of SwipeDirection bits.
    uint8_t direction() const { return m_direction; }
    void setDirection(uint8_t directions) { m_direction = directions; }
    void setDirection(SwipeDirection direction) { m_direction = uint8_t(direction); }
    bool accepts(SwipeDirection direction) const { return (m_direction & uint8_t(direction)) != 0; }

private:
    SwipeGestureRecognizer() = default;
    uint8_t m_direction = uint8_t(SwipeDirection::Right);
};

} // namespace platform
