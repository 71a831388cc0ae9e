// The verification-code button's countdown, shared by the three forms that ask for an SMS code.
//
// After an accepted code request the button (disabled while the request ran) reads
// "重新获取(120)" in grey, then at each second's tick the seconds left by the clock (a sleep
// counts, CountdownTicks), down to "重新获取(1)"; the tick 120 seconds or more after the answer
// restores "获取验证码" in the app's green and enables the button. The timer belongs to the form
// (its owner): a form that is gone stops counting.
#pragma once

#include "Common/Util/CountdownTicks.h"

#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>

namespace veltrox {

class CodeCountdown {
public:
    static constexpr int32_t seconds = 120;
    static constexpr const char* idleTitle = "获取验证码";

    void setButton(std::weak_ptr<platform::Button> button) { verificationCodeBtn = std::move(button); }
    std::shared_ptr<platform::Button> button() const { return verificationCodeBtn.lock(); }

    // The request left: no second one until it has answered.
    void requestStarted();
    // The request was accepted: the countdown starts. `owner` is the object this countdown is a
    // member of; the timer holds it weakly and stops calling once it has gone.
    void start(const std::shared_ptr<const void>& owner);
    // The request failed: the button takes taps again, its title unchanged.
    void requestFailed();
    bool isRunning() const { return secondTicks.isRunning(); }
    int32_t remaining() const { return timerIndex; }

    // One tick of the timer: `seconds` passed.
    void getVerCode(int64_t seconds);

private:
    void showRemaining();

    std::weak_ptr<platform::Button> verificationCodeBtn;
    CountdownTicks secondTicks; // the countdown's tick each second, while it runs
    int32_t timerIndex = 0;     // the seconds left, as the button shows them
};

} // namespace veltrox
