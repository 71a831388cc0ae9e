/*
 * Checks that the shared pasteboard and system sound kits keep what a test puts into them, and
 * that a new test environment starts them empty.
 */
#include "platform/device/Pasteboard.h"
#include "platform/device/SystemSound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DeviceKits, EachTestStartsWithFreshKits) {
    {
        // The inner scope ends this environment before the next one is built, so the checks below
        // see only what would survive the change.
        test::TestEnvironment env;
        Pasteboard::general().setString("x");
        SystemSound::shared().play(1007);
    }
    test::TestEnvironment env;
    EXPECT_FALSE(Pasteboard::general().string().has_value());
    EXPECT_TRUE(SystemSound::shared().playedSounds().empty());
}

TEST(Pasteboard, RoundTripKeepsEmptyApartFromAbsent) {
    test::TestEnvironment env;
    auto& board = Pasteboard::general();
    EXPECT_FALSE(board.string().has_value());
    board.setString("订单号 20261214001");
    EXPECT_EQ(board.string(), "订单号 20261214001");
    board.setString("");
    // Asserted, not just expected, because the next line dereferences the optional.
    ASSERT_TRUE(board.string().has_value());
    EXPECT_EQ(*board.string(), "");
    board.clear();
    EXPECT_FALSE(board.string().has_value());
}

TEST(SystemSound, RecordsSoundsInOrder) {
    test::TestEnvironment env;
    SystemSound::shared().play(1109);
    SystemSound::shared().play(1007);
    EXPECT_EQ(SystemSound::shared().playedSounds(), (std::vector<SystemSoundID>{1109, 1007}));
}
