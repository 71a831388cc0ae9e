/*
 * Drives the probe that decides whether the phone is inside the operator's network, using
 * simulated Wi-Fi changes, a scripted peer and a virtual clock. A join or leave is followed by
 * advance(0), which lets the app take in the change without moving time. The probe's thread then
 * sleeps, requests /gateway and sleeps again, so a test waits for it to be asleep before moving
 * the clock. Results are read from the inside flag, the count of "wifiNotification" posts, the
 * peer's hits and the number of running probes. The last test checks the reading of the page's
 * text without an app.
 */
#include "tests/apphelp/AppHarness.h"

#include "app/HotspotProbe.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

class Hotspot : public testing::Test {
protected:
    // The observer is added after launch(), so a notification posted during the launch itself is
    // not in the count.
    Hotspot() {
        app.launch();
        platform::NotificationCenter::defaultCenter().addObserver(
            owner, "wifiNotification", [this](const platform::Notification&) { ++notified; });
    }
    // Waits (in real time) until the probe thread sleeps on the virtual clock.
    bool probeAsleep() {
        // Time moved before the thread sleeps would not count towards that sleep, and the request
        // would come later than the test expects.
        return app.runUntil([this] { return app.env().clock().sleepingThreads() > 0; });
    }

    AppHarness app;
    std::shared_ptr<int> owner = std::make_shared<int>();
    int notified = 0;
};

TEST_F(Hotspot, OperatorNetworkWithSuccessPageIsInsideAboutTwoSecondsLater) {
    app.peer().setInsideOperatorNetwork(true);
    platform::SimulatedDevice::joinWiFi("Veltrox");
    app.advance(0);
    // Joining an operator network announces nothing yet; the notification waits for the probe's
    // result.
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(app.delegate()->isInnerIP());

    ASSERT_TRUE(probeAsleep());
    app.advance(1.0); // the wait before the request
    ASSERT_TRUE(app.runUntil([this] { return app.delegate()->isInnerIP(); }));
    ASSERT_TRUE(probeAsleep()); // the wait after the answer
    // A probe asleep on the virtual clock does not keep the app from being at rest, so the flag is
    // already set here while the notification is still due.
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_EQ(notified, 0);
    app.advance(1.0);
    ASSERT_TRUE(app.runUntil([this] { return notified == 1; }));
    EXPECT_EQ(app.peer().hits("/gateway"), 1);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("SSID").value_or(""), "Veltrox");
}

TEST_F(Hotspot, OtherNetworksAreOutsideAtOnce) {
    // Names are matched with their case: "Veltrox" and "pmxtest" are probed in the other tests,
    // but "veltrox" and "PMXTEST" are not. The empty name stands for having no Wi-Fi.
    for (const char* ssid : {"Starbucks", "veltrox", "VELTROX", "PMXTEST", ""}) {
        // Set to inside first, so that the false read below comes from the network change and not
        // from the starting value.
        app.delegate()->hotspotProbe().setInnerIP(true);
        notified = 0;
        if (*ssid)
            platform::SimulatedDevice::joinWiFi(ssid);
        else
            platform::SimulatedDevice::leaveWiFi();
        app.advance(0);
        EXPECT_EQ(notified, 1) << ssid;
        EXPECT_FALSE(app.delegate()->isInnerIP()) << ssid;
        // The "-" default tells a missing key from a stored empty name, which is what leaving
        // Wi-Fi must write.
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey("SSID").value_or("-"), ssid);
    }
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_EQ(app.peer().hits("/gateway"), 0);
}

TEST_F(Hotspot, AnyOtherAnswerKeepsProbingUntilTheNetworkIsLeft) {
    // The word is right but lacks the line breaks around it, so this does not count as the success
    // page.
    app.peer().script("/gateway", peer::Script::rawBody("<html><body>success</body></html>").always());
    platform::SimulatedDevice::joinWiFi("pmxtest");
    // One pass every 4 virtual seconds (1 s before the request, 3 s after it): requests at 1, 5 and 9.
    const double start = app.env().now();
    for (int step = 0; step < 110; ++step) { // to 11 s: inside the pause after the third
        ASSERT_TRUE(probeAsleep());
        app.advance(0.1);
        // The small addition makes up for rounding in the repeated 0.1 steps, which could leave 5
        // seconds just short of 5.
        const double elapsed = app.env().now() - start + 1e-6;
        // Requests due by now: 0.9 s gives 0, 1 s gives 1, 5 s gives int(4 / 4) + 1 = 2, and 10.9
        // s gives int(9.9 / 4) + 1 = 3.
        const int due = elapsed < 1 ? 0 : int((elapsed - 1) / 4) + 1;
        // Gives the thread real time to send a request that is due before the clock moves on. The
        // result is ignored because the total is checked after the loop.
        app.runUntil([&] { return app.peer().hits("/gateway") >= due; }, 0.5);
    }
    EXPECT_EQ(app.peer().hits("/gateway"), 3);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(app.delegate()->isInnerIP());

    platform::SimulatedDevice::leaveWiFi();
    app.advance(0);
    EXPECT_EQ(notified, 1);
    // The pause after the third request ends within 3 seconds: the probe finds the network gone.
    app.advance(3.0);
    ASSERT_TRUE(app.runUntil([] { return HotspotProbe::runningProbes() == 0; }));
    EXPECT_EQ(HotspotProbe::runningProbes(), 0);
    EXPECT_EQ(app.peer().hits("/gateway"), 3);
}

TEST_F(Hotspot, ASuccessPageAfterThePhoneLeftLeavesItOutside) {
    app.peer().setInsideOperatorNetwork(true);
    platform::SimulatedDevice::joinWiFi("Veltrox");
    app.advance(0);
    // The probe must already be in its first wait when the phone leaves, so that its request still
    // goes out afterwards.
    ASSERT_TRUE(probeAsleep()); // the wait before the request
    platform::SimulatedDevice::leaveWiFi();
    app.advance(0);
    EXPECT_EQ(notified, 1);
    notified = 0;
    app.advance(1.0); // the request goes out and the success page comes back
    ASSERT_TRUE(app.runUntil([this] { return app.peer().hits("/gateway") == 1; }));
    // Asleep again means the answer has been dealt with, so the flag read next is the probe's
    // final word on it.
    ASSERT_TRUE(probeAsleep());
    EXPECT_FALSE(app.delegate()->isInnerIP());
    app.advance(1.0);
    app.runUntilAtRest();
    EXPECT_FALSE(app.delegate()->isInnerIP());
    EXPECT_EQ(notified, 0);
}

TEST_F(Hotspot, OneProbeRunsAcrossSSIDChanges) {
    app.peer().script("/gateway", peer::Script::rawBody("<html><body>busy</body></html>").always());
    // The clock stands still across the four joins, so each change finds the first probe still in
    // its opening wait and must not start another.
    for (const char* ssid : {"Veltrox", "pmxtest", "Veltrox", "pmxtest"}) {
        platform::SimulatedDevice::joinWiFi(ssid);
        app.advance(0);
        ASSERT_TRUE(probeAsleep());
        EXPECT_EQ(HotspotProbe::runningProbes(), 1) << ssid;
    }
    app.advance(1.0);
    ASSERT_TRUE(app.runUntil([this] { return app.peer().hits("/gateway") == 1; }));
    ASSERT_TRUE(probeAsleep());
    app.runUntilAtRest();
    // Four probes would have made up to four requests in the same second.
    EXPECT_EQ(app.peer().hits("/gateway"), 1);

    // Left and joined again: the probe that saw the phone leave ends; a new one starts.
    platform::SimulatedDevice::leaveWiFi();
    app.advance(0);
    app.advance(3.0);
    ASSERT_TRUE(app.runUntil([] { return HotspotProbe::runningProbes() == 0; }));
    platform::SimulatedDevice::joinWiFi("Veltrox");
    app.advance(0);
    EXPECT_EQ(HotspotProbe::runningProbes(), 1);
}

TEST(ProbePage, TheFirstTextOfTheBodyIsRead) {
    struct Case {
        const char* html;
        std::optional<std::string> text;
    };
    // Only text that stands directly in the body, ahead of any element, counts, and its line
    // breaks are kept. Text inside a paragraph gives no value, just as an empty body or page does.
    const Case cases[] = {
        {"<html><body>\nsuccess\n</body></html>", std::string("\nsuccess\n")},
        {"<html><head><title>t</title></head><body>\nsuccess\n<p>more</p></body></html>",
         std::string("\nsuccess\n")},
        {"<html><body>success</body></html>", std::string("success")},
        {"<html><body><p>\nsuccess\n</p></body></html>", std::nullopt},
        {"<html><body></body></html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotspotProbe::probePageText(c.html), c.text) << c.html;
}

} // namespace
} // namespace veltrox::test
