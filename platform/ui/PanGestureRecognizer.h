// A drag: began at the first touch, changed as the finger moves, ended at release. The
// translation is the offset from where it began. With an edge set it only starts at that screen
// edge (the navigation controller's swipe-back gesture uses the left edge).
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

enum class ScreenEdge { None, Left, Right };

class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer>
    create(std::weak_ptr<const void> target = {}, Action action = {}, ScreenEdge edge = ScreenEdge::None) {
        auto r = std::shared_ptr<PanGestureRecognizer>(new PanGestureRecognizer(edge));
        if (action) r->addTarget(std::move(target), std::move(action));
        return r;
    }
    // A recogniser calling `method` on `receiver` while it lives.
    template <typename T, ReceiverMethod<T, GestureRecognizer&> M>
    static std::shared_ptr<PanGestureRecognizer> create(const std::shared_ptr<T>& receiver, M method,
                                                        ScreenEdge edge = ScreenEdge::None) {
        auto r = create({}, {}, edge);
        r->addTarget(receiver, std::move(method));
        return r;
    }
    ScreenEdge edge() const { return m_edge; }
    Point translation() const { return {m_current.x - m_start.x, m_current.y - m_start.y}; }
    bool isContinuous() const override { return true; }

protected:
    void locationChanged(Point location) override {
        if (state() == GestureState::Possible) m_start = location;
        m_current = location;
    }

private:
    explicit PanGestureRecognizer(ScreenEdge edge) : m_edge(edge) {}
    ScreenEdge m_edge;
    Point m_start, m_current;
};

} // namespace platform
