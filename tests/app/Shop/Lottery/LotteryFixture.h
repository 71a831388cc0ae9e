// The lottery screens' fixture: the shop's (peer, virtual time in Asia/Shanghai, a logged-on
// account, a key window) with rows for the lottery replies and a count of the toasts shown.
#pragma once

#include "tests/app/Shop/ShopFixture.h"

#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox::test {

class LotteryTest : public ShopTest {
protected:
    // A screen of "Main" pushed over a root screen.
    template <typename T> std::shared_ptr<T> open(const std::string& sceneId) {
        auto screen = platform::Storyboard::named("Main")->instantiate<T>(sceneId);
        if (screen) showPushed(screen);
        return screen;
    }
    // Waits until `count` requests of `tid` were answered and the screen's reply applied.
    bool waitForReply(const std::string& tid, size_t count, const std::function<bool()>& applied);
    // The same for a paged list: applied once its header and footer have stopped.
    bool waitForPage(const std::string& tid, size_t count, const platform::TableView& list);
    // How many labels on the key window hold `text` (each toast adds one).
    static size_t labelsHolding(const std::string& text);
};

} // namespace veltrox::test
