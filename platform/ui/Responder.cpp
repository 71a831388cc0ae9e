/*
 * Keeps a single process-wide first responder and sends motion events and edit-menu questions up
 * the chain. A takeover asks the new responder first, then the current one, and the slot changes
 * only when both agree. Both slots are weak, so being first responder keeps nothing alive.
 */
#include "platform/ui/Responder.h"

namespace platform {

namespace {
std::weak_ptr<Responder>& currentFirst() {
    static std::weak_ptr<Responder> first;
    return first;
}
} // namespace

static std::weak_ptr<Responder>& incoming() {
    static std::weak_ptr<Responder> responder;
    return responder;
}

std::shared_ptr<Responder> Responder::firstResponder() {
    return currentFirst().lock();
}

std::shared_ptr<Responder> Responder::incomingResponder() {
    return incoming().lock();
}

bool Responder::isFirstResponder() const {
    return firstResponder().get() == this;
}

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !shouldBecomeFirstResponder()) return false;
    auto protector = shared_from_this();
    if (auto current = firstResponder()) {
        // The newcomer is published only while the current responder resigns, so that one's hooks
        // can see who takes over. A refusal clears it and leaves the first responder as it was.
        incoming() = protector;
        bool resigned = current->resignFirstResponder();
        incoming().reset();
        if (!resigned) return false;
    }
    currentFirst() = protector;
    didBecomeFirstResponder();
    return true;
}

bool Responder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!shouldResignFirstResponder()) return false;
    forceResignFirstResponder();
    return true;
}

void Responder::forceResignFirstResponder() {
    if (!isFirstResponder()) return;
    auto protector = shared_from_this();
    // The slot empties before the hook runs, so isFirstResponder() is already false there; the
    // protector covers a hook that drops the last owner.
    currentFirst().reset();
    didResignFirstResponder();
}

void Responder::motionBegan(MotionType type) {
    if (auto next = nextResponder()) next->motionBegan(type);
}

void Responder::motionEnded(MotionType type) {
    if (auto next = nextResponder()) next->motionEnded(type);
}

bool Responder::canPerformAction_withSender(const std::string& action,
                                            const std::shared_ptr<Responder>& sender) {
    auto next = nextResponder();
    return next ? next->canPerformAction_withSender(action, sender) : false;
}

} // namespace platform
