// The base of views that turn touches into actions: enabled, selected and highlighted states
// and target-action per control event.
//
// A target is held weakly: once it has died its actions are skipped. While an action runs the
// target and the control are kept alive, so an action that pops the screen owning the control
// finishes safely. Actions run in the order they were added.
//
//     button->addTarget(self<LoginController>(), ControlEvent::TouchUpInside,
//     &LoginController::onLoginClick);
#pragma once

#include "platform/foundation/Bind.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakTarget.h"

#include <cstdint>
#include <functional>

namespace platform {

enum class ControlEvent : uint32_t {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 6,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllEvents = 0xFFFFFFFFu,
};
inline ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return ControlEvent(uint32_t(a) | uint32_t(b));
}
inline bool intersects(ControlEvent a, ControlEvent b) {
    return (uint32_t(a) & uint32_t(b)) != 0;
}

// State bits; Normal is the absence of the others.
enum class ControlState : uint8_t { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
inline ControlState operator|(ControlState a, ControlState b) {
    return ControlState(uint8_t(a) | uint8_t(b));
}
inline bool contains(ControlState set, ControlState bit) {
    return (uint8_t(set) & uint8_t(bit)) != 0;
}

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    // By default enabled, not selected, not highlighted.
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    ControlState state() const;

    void addTarget(std::weak_ptr<const void> target, ControlEvent events, Action action);
    // The same, calling `method` (with or without the sender) on the receiver:
    //     button->addTarget(self<T>(), ControlEvent::TouchUpInside, &T::onLoginClick);
    template <typename T, ReceiverMethod<T, Control&> M>
    void addTarget(const std::shared_ptr<T>& receiver, ControlEvent events, M method) {
        addTarget(std::weak_ptr<const void>(receiver), events, Action(bindWeak(receiver, std::move(method))));
    }
    // Removes the target's actions for `events` (every action of the target for AllEvents).
    void removeTarget(const std::weak_ptr<const void>& target, ControlEvent events = ControlEvent::AllEvents);
    bool hasActions(ControlEvent events) const;
    void sendActionsForControlEvents(ControlEvent events);

    // A tap on an enabled control: touch down, then touch up inside. A disabled control takes
    // the tap and does nothing.
    bool handleTap(Point point) override;
    std::string className() const override { return "Control"; }

protected:
    explicit Control(Rect frame) : View(frame) {}

private:
    struct Target {
        WeakTarget target;
        ControlEvent events;
        Action action;
    };
    std::vector<Target> m_targets;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
