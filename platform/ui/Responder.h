// The responder chain: views, controllers and the application pass events they do not handle to
// their next responder. One responder at a time is the first responder (the text input that owns
// the keyboard, or a controller that wants shake events).
#pragma once

#include <memory>
#include <string>

namespace platform {

enum class MotionType { Shake };

class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    // The view's controller or superview, the controller's parent or window; nullptr at the end.
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    // Makes this the first responder after the current one agreed to resign. False when refused.
    bool becomeFirstResponder();
    // Gives up first-responder status. False when the responder refuses (a text field's delegate).
    bool resignFirstResponder();
    // Gives up first-responder status without asking (a view leaving the window, endEditing(true)).
    void forceResignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<Responder> firstResponder();
    // While the first responder resigns because another one takes over: the one taking over
    // (a text input then keeps the keyboard up). nullptr otherwise.
    static std::shared_ptr<Responder> incomingResponder();
    // True for responders that type with the keyboard (text inputs).
    virtual bool usesKeyboard() const { return false; }

    // Motion events travel up the chain until a responder overrides them.
    virtual void motionBegan(MotionType type);
    virtual void motionEnded(MotionType type);
    // Whether an edit-menu action ("copy", "paste", ...) may be offered; asks the next responder.
    virtual bool canPerformAction_withSender(const std::string& action,
                                             const std::shared_ptr<Responder>& sender);

protected:
    // This view or controller as its own class, for the receiver-bound forms (a controller's
    // `button->addTarget(self<T>(), ControlEvent::TouchUpInside, &T::m)`). Not inside a
    // constructor: the object is not owned yet.
    template <typename T> std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <typename T> std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

    // Hooks for subclasses: vetting and reacting to first-responder changes.
    virtual bool shouldBecomeFirstResponder() { return true; }
    virtual bool shouldResignFirstResponder() { return true; }
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

} // namespace platform
