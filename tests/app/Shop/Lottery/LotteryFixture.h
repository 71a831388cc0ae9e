// What the lottery screens' fixtures share, held as a member: the app under test (peer, virtual
// time, a logged-on account, a key window) in Asia/Shanghai, with waits for the lottery replies; and
// a count of the toasts shown.
//
//     class MyLotteryTest : public testing::Test {
//     protected:
//         void SetUp() override { lottery.app.start(); }
//         LotteryRig lottery;
//         AppUnderTest& app = lottery.app;
//     };
#pragma once

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace veltrox::test {

// How many labels on the key window hold `text` (each toast adds one).
size_t labelsHolding(const std::string& text);

class LotteryRig {
public:
    // A screen of "Main" pushed over a root screen.
    template <typename T> std::shared_ptr<T> open(const std::string& sceneId) {
        auto screen = platform::Storyboard::named("Main")->instantiate<T>(sceneId);
        if (screen) app.showPushed(screen);
        return screen;
    }
    // Waits until `count` requests of `tid` were answered and the screen's reply applied.
    bool waitForReply(const std::string& tid, size_t count, const std::function<bool()>& applied);
    // The same for a paged list: applied once its header and footer have stopped.
    bool waitForPage(const std::string& tid, size_t count, const platform::TableView& list);
    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

} // namespace veltrox::test
