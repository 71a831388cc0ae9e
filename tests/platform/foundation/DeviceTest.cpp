/*
 * Checks UUID generation and the simulated device: its default facts, its Wi-Fi state and the
 * vendor identifier kept as a file in the sandbox's library. Tests change the device through
 * SimulatedDevice and read it back through Device; Wi-Fi changes are also announced by
 * notifications, which arrive only when the main loop runs. The vendor identifier is remembered
 * per sandbox root, so cases that prepare its file switch to a fresh sandbox before they first ask
 * for it.
 */
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UUID.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using platform::test::TestEnvironment;

namespace {
// The third group must begin with 4, the version, and the fourth with 8, 9, A or B, the variant.
// Lower-case digits do not match.
const char* kUuidPattern = "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}";
}

TEST(UUID, IsUpperCaseVersionFourTextAndFreshEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string uuid = UUID::generate();
        ASSERT_TRUE(Text::matchesWhole(uuid, kUuidPattern)) << uuid;
        seen.insert(uuid);
    }
    // The set drops duplicates, so a single repeat would leave it below 1000.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UUID, AForkedChildDoesNotRepeatItsParentsNextIdentifier) {
    (void)UUID::generate(); // the parent now holds random bytes for later identifiers
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child gets a copy of the parent's memory, random bytes held back for later included. If
    // it used them as they are, its identifier would equal the next one the parent makes, which is
    // what the last line compares.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string uuid = UUID::generate();
        // _exit() skips the exit handlers and buffered output inherited from the parent, so the
        // child does not go on as a second test program.
        _exit(write(pipeEnds[1], uuid.data(), uuid.size()) == ssize_t(uuid.size()) ? 0 : 1);
    }
    // While the parent holds a write end open, the pipe never reports its end, and a child that
    // died without writing would leave read() waiting for good.
    close(pipeEnds[1]);
    std::string fromChild(36, '\0');
    ASSERT_EQ(read(pipeEnds[0], fromChild.data(), fromChild.size()), 36);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_NE(fromChild, UUID::generate());
}

TEST(Device, DefaultsToAnIPhone6LikePhoneOffWiFi) {
    TestEnvironment env;
    // Moves the model and the Wi-Fi away from their defaults, so the reset has something to undo.
    SimulatedDevice::setModel("other");
    SimulatedDevice::joinWiFi("Veltrox");
    SimulatedDevice::resetForTesting();
    EXPECT_EQ(Device::model(), "iPhone7,2");
    EXPECT_EQ(Device::systemName(), "iOS");
    EXPECT_EQ(Device::systemVersion(), "8.4");
    EXPECT_EQ(Device::screenWidth(), 375);
    EXPECT_EQ(Device::screenHeight(), 667);
    EXPECT_EQ(Device::screenScale(), 2);
    EXPECT_EQ(Device::preferredLanguages(), std::vector<std::string>{"zh-Hans"});
    EXPECT_EQ(Device::currentSSID(), "");
    EXPECT_FALSE(Device::isReachableViaWiFi());
}

TEST(Device, VendorIdentifierIsStableWithinASandboxAndDiffersAcrossSandboxes) {
    TestEnvironment env;
    std::string first = Device::identifierForVendor();
    EXPECT_TRUE(Text::matchesWhole(first, kUuidPattern)) << first;
    EXPECT_EQ(Device::identifierForVendor(), first);
    EXPECT_EQ(Files::readText(env.sandbox().library() + "/identifierForVendor").valueOr(""), first);

    Sandbox::setCurrent(env.sandbox().root() + "/second");
    std::string second = Device::identifierForVendor();
    EXPECT_NE(second, first);
    // Going back to the first root must bring back the first identifier, not keep the second or
    // make a third.
    Sandbox::setCurrent(env.sandbox().root());
    EXPECT_EQ(Device::identifierForVendor(), first);
}

TEST(Device, WiFiChangesPostTheReachabilityNotificationOnTheMainThread) {
    TestEnvironment env;
    // The observer is tied to this object's life, so it has to last as long as notifications are
    // expected.
    auto owner = std::make_shared<int>(0);
    std::vector<nlohmann::json> posted;
    NotificationCenter::defaultCenter().addObserver(
        owner, "kNetworkReachabilityChangedNotification",
        [&](const Notification& n) { posted.push_back(n.userInfo); });

    SimulatedDevice::joinWiFi("Veltrox");
    EXPECT_EQ(Device::currentSSID(), "Veltrox");
    EXPECT_TRUE(Device::isReachableViaWiFi());
    EXPECT_TRUE(posted.empty()) << "delivered by the main loop, not inline";
    env.loop().runUntilIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (nlohmann::json{{"ssid", "Veltrox"}, {"reachableViaWiFi", true}}));

    SimulatedDevice::joinWiFi("Veltrox"); // nothing changes
    env.loop().runUntilIdle();
    EXPECT_EQ(posted.size(), 1u);

    // Two changes before the loop runs give two notifications, one entry plus two making three.
    // The first still says "pmxtest" although the phone has left the network by the time it is
    // delivered, so a notification carries the state at the change.
    SimulatedDevice::setSSID("pmxtest");
    SimulatedDevice::leaveWiFi();
    env.loop().runUntilIdle();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[1]["ssid"], "pmxtest");
    EXPECT_EQ(posted[2], (nlohmann::json{{"ssid", ""}, {"reachableViaWiFi", false}}));
    EXPECT_EQ(Device::currentSSID(), "");
}

TEST(Device, ScreenAndSystemCanBeChangedForATest) {
    TestEnvironment env;
    SimulatedDevice::setScreen(320, 568, 2);
    SimulatedDevice::setSystem("iOS", "9.0");
    SimulatedDevice::setPreferredLanguages({"en", "zh-Hans"});
    DeviceFacts facts = Device::facts();
    EXPECT_EQ(facts.screenWidth, 320);
    EXPECT_EQ(facts.screenHeight, 568);
    EXPECT_EQ(facts.systemVersion, "9.0");
    EXPECT_EQ(facts.preferredLanguages.front(), "en");
}

TEST(Device, ResetAlsoPutsBackWhatRegisteredAResetHandler) {
    test::TestEnvironment env;
    // Handlers live as long as the process: registered once, on first use, as the kits do, so the
    // case also holds when it runs again in the same process (--gtest_repeat).
    static std::vector<int> order;
    // The initialiser of a function's static runs once per process, so a repeated run does not add
    // the handlers again and get 1, 2, 1, 2. The lambdas can use the list without capturing it
    // because it is static too.
    [[maybe_unused]] static const bool registered = [] {
        SimulatedDevice::addResetHandler([] { order.push_back(1); });
        SimulatedDevice::addResetHandler([] { order.push_back(2); });
        return true;
    }();
    // Resets since the registration, or from an earlier repeat, may have left entries; only those
    // of the reset below should count.
    order.clear();
    SimulatedDevice::setModel("iPad4,1");
    SimulatedDevice::resetForTesting();
    // Handlers run in the order they were added.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Device::model(), "iPhone7,2");
}

TEST(Device, AStoredVendorIdentifierIsKeptOnlyWhenItIsAnUpperCaseUuid) {
    struct Case {
        std::string stored;
        bool kept;
    };
    // The sample's third group begins with 6, which kUuidPattern would refuse, yet the identifier
    // is kept: a stored one is judged by its length, dashes and upper-case hexadecimal digits, not
    // by its version.
    const std::vector<Case> cases = {
        {"0A1B2C3D-4E5F-6789-ABCD-EF0123456789", true},
        {"0A1B2C3D-4E5F-6789-ABCD-EF0123456789\n", true}, // trimmed
        {"0a1b2c3d-4e5f-6789-abcd-ef0123456789", false},  // lower case
        {"0A1B2C3D-4E5F-6789-ABCD-EF012345678", false},   // one digit short
        {"0A1B2C3D-4E5F-6789-ABCD-EF01234567890", false}, // one digit over
        {"0A1B2C3D4-E5F-6789-ABCD-EF0123456789", false},  // dash moved
        {"0A1B2C3D-4E5F-6789-ABCG-EF0123456789", false},  // not hexadecimal
        {"", false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TestEnvironment env;
        // A sandbox per case: the identifier is remembered per sandbox root.
        Sandbox::setCurrent(env.sandbox().root() + "/case" + std::to_string(i));
        const std::string path = Sandbox::current().library() + "/identifierForVendor";
        ASSERT_TRUE(Files::createDirectories(Sandbox::current().library()).ok());
        ASSERT_TRUE(Files::writeAtomically(path, cases[i].stored, 0600).ok());
        std::string identifier = Device::identifierForVendor();
        if (cases[i].kept) {
            EXPECT_EQ(identifier, "0A1B2C3D-4E5F-6789-ABCD-EF0123456789");
        } else {
            // A refused text is replaced by a newly generated identifier, which is also written to
            // the file, so later launches find the same one.
            EXPECT_TRUE(Text::matchesWhole(identifier, kUuidPattern)) << cases[i].stored;
            EXPECT_EQ(Files::readText(path).valueOr(""), identifier) << cases[i].stored;
        }
        // Leaves the per-case sandbox before the environment is destroyed at the end of this
        // round.
        Sandbox::setCurrent(env.sandbox().root());
    }
}

TEST(Device, AVendorIdentifierFileThatIsAFifoALinkOrTooLongIsSetAsideAndANewIdentifierMade) {
    // Valid in itself, so the cases below are refused for the way it is stored and not for its
    // text.
    const std::string stored = "0A1B2C3D-4E5F-6789-ABCD-EF0123456789";
    using Make = std::function<void(const std::string& path, const std::string& outside)>;
    const std::pair<const char*, Make> cases[] = {
        {"fifo",
         [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to a file outside",
         [](const std::string& path, const std::string& outside) {
             ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
         }},
        {"an identifier followed by 100 KB of blanks",
         [&](const std::string& path, const std::string&) {
             // Trimmed, this would be a valid identifier; it is the length of the file that rules
             // it out.
             ASSERT_TRUE(Files::writeAtomically(path, stored + std::string(100 * 1024, ' ')).ok());
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        TestEnvironment env;
        // A sandbox per case: the identifier is remembered per sandbox root.
        Sandbox::setCurrent(env.sandbox().root() + "/damaged" + std::to_string(i));
        const std::string library = Sandbox::current().library();
        const std::string path = library + "/identifierForVendor";
        const std::string outside = env.sandbox().root() + "/outside";
        // The link case points here. The content is valid and the mode is given, so following the
        // link would show, either as this identifier or as a changed mode.
        ASSERT_TRUE(Files::writeAtomically(outside, stored, 0644).ok());
        cases[i].second(path, outside);
        std::string identifier = Device::identifierForVendor();
        EXPECT_TRUE(Text::matchesWhole(identifier, kUuidPattern)) << identifier;
        EXPECT_NE(identifier, stored);
        EXPECT_EQ(Files::readText(path).valueOr(""), identifier);
        // The damaged entry is not deleted but renamed, and exactly one such name must be there
        // beside the new file.
        size_t setAside = 0;
        const auto names = Files::list(library).value();
        for (const auto& name : names)
            setAside += name.starts_with("identifierForVendor.corrupt-");
        EXPECT_EQ(setAside, 1u);
        struct stat st {};
        ASSERT_EQ(::stat(outside.c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions, which must still be those
        // the file was made with.
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        Sandbox::setCurrent(env.sandbox().root());
    }
}
