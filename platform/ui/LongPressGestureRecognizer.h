// A press held in place (by default 0.5 s): began, changed while the finger moves, ended or
// cancelled.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create(std::weak_ptr<const void> target = {},
                                                              Action action = {}) {
        auto r = std::shared_ptr<LongPressGestureRecognizer>(new LongPressGestureRecognizer());
        if (action) r->addTarget(std::move(target), std::move(action));
        return r;
    }
    // A recogniser calling `method` on `receiver` while it lives.
    template <typename T, ReceiverMethod<T, GestureRecognizer&> M>
    static std::shared_ptr<LongPressGestureRecognizer> create(const std::shared_ptr<T>& receiver, M method) {
        auto r = create();
        r->addTarget(receiver, std::move(method));
        return r;
    }
    TimeInterval minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(TimeInterval duration) { m_duration = duration; }
    bool isContinuous() const override { return true; }

private:
    LongPressGestureRecognizer() = default;
    TimeInterval m_duration = 0.5;
};

} // namespace platform
