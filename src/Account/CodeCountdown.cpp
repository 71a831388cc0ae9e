#include "Account/CodeCountdown.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Color.h"

#include <string>

namespace veltrox {

CodeCountdown::~CodeCountdown() {
    if (myTimer) myTimer->invalidate();
}

void CodeCountdown::requestStarted() {
    if (auto btn = button()) btn->setEnabled(false);
}

void CodeCountdown::requestFailed() {
    if (auto btn = button()) btn->setEnabled(true);
}

void CodeCountdown::start(const std::shared_ptr<const void>& owner) {
    if (myTimer) myTimer->invalidate();
    timerIndex = seconds;
    if (auto btn = button())
        btn->setTitleColor(platform::Color::rgb(204, 204, 204), platform::ControlState::Normal);
    showRemaining();
    // The receiver lives as long as its owner (an aliasing pointer: owner's count, this address).
    myTimer = platform::Timer::scheduled(
        1.0, platform::Repeats::Yes, std::shared_ptr<CodeCountdown>(owner, this), &CodeCountdown::getVerCode);
}

void CodeCountdown::getVerCode() {
    if (timerIndex >= 1) {
        showRemaining();
        return;
    }
    if (auto btn = button()) {
        btn->setTitleColor(ScreenKit::green(), platform::ControlState::Normal);
        btn->setTitle(idleTitle, platform::ControlState::Normal);
        btn->setEnabled(true);
    }
    if (myTimer) {
        // Keep the timer alive until its own tick has returned.
        auto timer = std::move(myTimer);
        timer->invalidate();
    }
}

void CodeCountdown::showRemaining() {
    if (auto btn = button())
        btn->setTitle("重新获取(" + std::to_string(timerIndex) + ")", platform::ControlState::Normal);
    --timerIndex;
}

} // namespace veltrox
