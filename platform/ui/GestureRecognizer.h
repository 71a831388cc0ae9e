// Gesture recognisers: attached to a view, they turn touches the inspector (or the simulator)
// delivers into actions. Discrete gestures (tap, swipe) end in one step; continuous ones (long
// press, pan) go through began, changed and ended or cancelled, calling their actions at each.
//
// The delegate, held weakly, may refuse to begin. Targets are held weakly and skipped once dead;
// the recogniser and its target stay alive while an action runs.
#pragma once

#include "platform/foundation/Bind.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/WeakTarget.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizer;
class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                                      GestureRecognizer&) {
        return false;
    }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    virtual ~GestureRecognizer() = default;

    void addTarget(std::weak_ptr<const void> target, Action action);
    // The same, calling `method` (with or without the recogniser) on the receiver while it lives:
    //     tap->addTarget(self<T>(), &T::didTap);
    template <typename T, ReceiverMethod<T, GestureRecognizer&> M>
    void addTarget(const std::shared_ptr<T>& receiver, M method) {
        addTarget(std::weak_ptr<const void>(receiver), Action(bindWeak(receiver, std::move(method))));
    }
    // By default enabled, with no delegate.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }
    GestureState state() const { return m_state; }
    std::shared_ptr<View> view() const { return m_view.lock(); }
    void setView(std::weak_ptr<View> view) { m_view = std::move(view); }
    // Where the touch is, in `view`'s coordinates (window coordinates for nullptr).
    Point locationInView(const View* view) const;

    // Driving, in window coordinates. A discrete gesture: recognise() asks the delegate, then
    // runs the actions with state Ended. Returns false when disabled, detached or refused.
    bool recognize(Point location);
    // A continuous gesture: begin (asks the delegate), change, end or cancel.
    bool begin(Point location);
    void change(Point location);
    void end(Point location);
    void cancel();

    virtual bool isContinuous() const { return false; }

protected:
    GestureRecognizer() = default;
    virtual void locationChanged(Point) {}

private:
    bool canBegin();
    void sendActions();
    struct Target {
        WeakTarget target;
        Action action;
    };
    std::vector<Target> m_targets;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::weak_ptr<View> m_view;
    GestureState m_state = GestureState::Possible;
    Point m_location;
    bool m_enabled = true;
};

} // namespace platform
