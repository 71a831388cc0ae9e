/*
 * Drives the code button through one cycle: requestStarted disables it, then either requestFailed
 * enables it again or start sets 120 and lets each tick reach getVerCode, which counts down and
 * finally restores the button and stops the ticks.
 */
#include "Account/CodeCountdown.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <string>

namespace veltrox {

void CodeCountdown::requestStarted() {
    if (auto btn = button()) btn->setEnabled(false);
}

void CodeCountdown::requestFailed() {
    if (auto btn = button()) btn->setEnabled(true);
}

void CodeCountdown::start(const std::shared_ptr<const void>& owner) {
    timerIndex = seconds;
    if (auto btn = button())
        btn->setTitleColor(platform::Color::rgb(204, 204, 204), platform::ControlState::Normal);
    showRemaining();
    // The receiver lives as long as its owner (an aliasing pointer: owner's count, this address).
    secondTicks.start(std::shared_ptr<CodeCountdown>(owner, this), &CodeCountdown::getVerCode);
}

void CodeCountdown::getVerCode(int64_t seconds) {
    // Subtracts the seconds reported, so one late tick may skip numbers: 120 left and 45 passed
    // shows 75, while 3 left and 10 passed is held at 0 and ends the countdown.
    timerIndex = int32_t(std::max<int64_t>(0, timerIndex - seconds));
    if (timerIndex >= 1) {
        showRemaining();
        return;
    }
    if (auto btn = button()) {
        btn->setTitleColor(ScreenKit::green(), platform::ControlState::Normal);
        btn->setTitle(idleTitle, platform::ControlState::Normal);
        btn->setEnabled(true);
    }
    secondTicks.stop();
}

void CodeCountdown::showRemaining() {
    if (auto btn = button())
        btn->setTitle("重新获取(" + std::to_string(timerIndex) + ")", platform::ControlState::Normal);
}

} // namespace veltrox
