// A tap (by default one tap with one finger).
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create(std::weak_ptr<const void> target = {},
                                                        Action action = {}) {
        auto r = std::shared_ptr<TapGestureRecognizer>(new TapGestureRecognizer());
        if (action) r->addTarget(std::move(target), std::move(action));
        return r;
    }
    // A recogniser calling `method` on `receiver` while it lives.
    template <typename T, ReceiverMethod<T, GestureRecognizer&> M>
    static std::shared_ptr<TapGestureRecognizer> create(const std::shared_ptr<T>& receiver, M method) {
        auto r = create();
        r->addTarget(receiver, std::move(method));
        return r;
    }
    int numberOfTapsRequired() const { return m_taps; }
    void setNumberOfTapsRequired(int taps) { m_taps = taps; }

private:
    TapGestureRecognizer() = default;
    int m_taps = 1;
};

} // namespace platform
