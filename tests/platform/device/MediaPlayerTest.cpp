/*
 * Drives a media player on a virtual clock and checks when it posts its finish notification, with
 * what reason, and which position it reports. The fixture subscribes in SetUp and collects each
 * notification's user info in one list, so an empty list means that no finish has been posted yet.
 * Durations and failures are set on the simulated media before the player is created.
 */
#include "platform/device/MediaPlayer.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const std::string kVideo = "http://127.0.0.1/adv/video1.mp4";

struct MediaPlayerTest : ::testing::Test {
    test::TestEnvironment env;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<nlohmann::json> finished;

    void SetUp() override {
        NotificationCenter::defaultCenter().addObserver(
            owner, MediaPlayer::kPlaybackDidFinishNotification,
            [this](const Notification& n) { finished.push_back(n.userInfo); });
    }
};

} // namespace

TEST_F(MediaPlayerTest, PlaybackFinishesAfterItsDurationOnVirtualTime) {
    SimulatedMedia::setDuration(kVideo, 15);
    auto player = MediaPlayer::create(kVideo);
    EXPECT_EQ(player->duration(), 15);
    player->play();
    EXPECT_TRUE(player->isPlaying());
    // Stops 0.1 s short of the 15 s duration, so the next step of 0.1 s is the one that ends
    // playback.
    env.advance(14.9);
    EXPECT_NEAR(player->currentPlaybackTime(), 14.9, 1e-6); // clock seconds since 1970 carry ~1e-7
    EXPECT_TRUE(finished.empty());
    env.advance(0.1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["reason"], "ended");
    EXPECT_EQ(player->playbackState(), PlaybackState::Stopped);
    EXPECT_EQ(player->currentPlaybackTime(), 15);
}

TEST_F(MediaPlayerTest, PauseHoldsThePositionAndPlayResumesIt) {
    SimulatedMedia::setDuration(kVideo, 10);
    auto player = MediaPlayer::create(kVideo);
    player->play();
    env.advance(4);
    player->pause();
    // Ten times the whole duration: a clock that kept running during the pause would have finished
    // by now.
    env.advance(100);
    EXPECT_EQ(player->playbackState(), PlaybackState::Paused);
    EXPECT_EQ(player->currentPlaybackTime(), 4);
    EXPECT_TRUE(finished.empty());
    player->play();
    // 4 s were played before the pause, so 6 s remain: 5.999 s must leave the list empty and the
    // last 0.001 s must fill it.
    env.advance(5.999);
    EXPECT_TRUE(finished.empty());
    env.advance(0.001);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(MediaPlayerTest, StopRewindsWithoutANotificationAndPlayStartsOver) {
    SimulatedMedia::setDuration(kVideo, 10);
    auto player = MediaPlayer::create(kVideo);
    player->play();
    env.advance(6);
    player->stop();
    EXPECT_EQ(player->currentPlaybackTime(), 0);
    // Just 4 s were left when playback stopped, so 20 s would reveal an end that was still
    // scheduled.
    env.advance(20);
    EXPECT_TRUE(finished.empty());
    player->play();
    env.advance(10);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(MediaPlayerTest, UnplayableMediaPostsTheErrorAsTheFinish) {
    SimulatedMedia::setUnplayable(kVideo, "MediaPlayer: the file is damaged");
    auto unknown = MediaPlayer::create("http://127.0.0.1/adv/none.mp4");
    EXPECT_TRUE(unknown->error().has_value());
    auto player = MediaPlayer::create(kVideo);
    EXPECT_EQ(player->duration(), 0);
    player->play();
    // The error needs no time to pass, just a run of the loop.
    env.loop().runUntilIdle();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["reason"], "error");
    EXPECT_EQ(finished[0]["error"], "MediaPlayer: the file is damaged");
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(MediaPlayerTest, ADiscardedPlayerPostsNothing) {
    SimulatedMedia::setDefaultDuration(5);
    auto player = MediaPlayer::create(kVideo);
    player->play();
    // Drops the test's reference in mid-playback; the 10 s that follow are twice the default
    // duration.
    player.reset();
    env.advance(10);
    EXPECT_TRUE(finished.empty());
}

TEST_F(MediaPlayerTest, AnObserverMayDropThePlayerWhileItFinishes) {
    SimulatedMedia::setDuration(kVideo, 1);
    auto player = MediaPlayer::create(kVideo);
    // Resets the test's own pointer while the notification is being posted, so the player can't
    // count on its caller's reference until posting is over. The fixture's observer shares this
    // owner and still gets its call.
    NotificationCenter::defaultCenter().addObserver(owner, MediaPlayer::kPlaybackDidFinishNotification,
                                                    [&](const Notification&) { player.reset(); });
    player->play();
    env.advance(1);
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(finished.size(), 1u);
}
