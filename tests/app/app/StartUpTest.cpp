/*
 * Starts the app in a harness and checks what the start leaves behind: stored defaults, the device
 * header, the delegate's flags, requests to the peer and files in the sandbox. What the start is
 * meant to find, such as stored values, a screen size, a session or leftover files, has to be set
 * between building the AppHarness and calling launch(). The header is put together during the
 * launch from the stored values and the device, and is kept in the defaults as "pubHeader", where
 * headerMember() reads it. Later tests carry on from the launched app with shakes, a new device
 * token, changes between background and foreground, and opened addresses.
 */
#include "tests/apphelp/AppHarness.h"

#include "Account/AccountShell.h"
#include "app/MainTabBar.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

// "<absent>" tells a missing key from a stored empty string; a first start stores "" for
// userAccount and SSID, and the tests rely on the difference.
std::string text(const std::string& key) {
    return platform::UserDefaults::standard().stringForKey(key).value_or("<absent>");
}

std::string headerMember(const std::string& key) {
    auto header = platform::UserDefaults::standard().dictionaryForKey("pubHeader");
    // A missing header, a missing member and a member that is no string all read as "<absent>", so
    // a broken header fails a comparison instead of ending the test program.
    if (!header || !header->count(key) || !header->at(key).string()) return "<absent>";
    return *header->at(key).string();
}

TEST(StartUp, FirstStartOnEmptyDefaultsStoresTheDefaults) {
    AppHarness app;
    app.launch();
    EXPECT_EQ(text("userAccount"), "");
    EXPECT_EQ(text("Push"), "true");
    EXPECT_EQ(text("SSID"), "");
    EXPECT_EQ(headerMember("osType"), "iOS");
    EXPECT_EQ(headerMember("osVer"), "8.4");
    EXPECT_EQ(headerMember("phoneModel"), "iPhone7,2");
    EXPECT_EQ(headerMember("brand"), "Apple");
    EXPECT_EQ(headerMember("channelId"), "app store");
    EXPECT_EQ(headerMember("imei"), platform::Device::identifierForVendor());
    // With no device token and no MAC address stored, imsi and mac hold fixed placeholders. A
    // stored token or a valid address takes their place.
    EXPECT_EQ(headerMember("imsi"), "111111111111111");
    EXPECT_EQ(headerMember("mac"), "11:11:11:11:11:11");
    EXPECT_EQ(headerMember("resolution"), "750*1334");
    EXPECT_EQ(app.rootSceneId(), "launch");
    EXPECT_TRUE(app.delegate()->isPlay);
    // The flag works in reverse of its name: true means that a shake is refused, which holds from
    // the start until the discover tab clears it.
    EXPECT_TRUE(app.delegate()->isShake);
}

TEST(StartUp, TheFirstRequestOnAFreshPhoneCarriesTheWholeDeviceHeader) {
    AppHarness app;
    app.launch();
    ASSERT_TRUE(app.waitForRequests("IF00051004"));
    // The launch scene asks for its advert as soon as it loads.
    auto header = app.peer().requests("IF00051004").at(0).header;
    // Nine is the number of members the first-start test reads, from osType to resolution. The
    // request leaves as the launch scene loads, so the whole header must be stored before that
    // scene appears.
    EXPECT_EQ(header.size(), 9u) << header.dump();
    EXPECT_EQ(header.value("osType", ""), "iOS");
    EXPECT_EQ(header.value("resolution", ""), "750*1334");
}

TEST(StartUp, AShakeOpensTheFeedbackScreenOnlyOnceTheDiscoverTabAllowedIt) {
    AppHarness app;
    app.storeSession();
    app.launch();
    // Gives an empty string when the root is no tab bar or the tab holds no navigation controller,
    // so a wrong root shows as a failed comparison.
    auto top = [] {
        auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(
            platform::Window::keyWindow()->rootViewController());
        auto nav =
            tabs ? std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController())
                 : nullptr;
        return nav ? nav->topViewController()->sceneIdentifier() : std::string();
    };
    platform::Application::shared().shake(); // the launch scene: still refused
    app.advance(1.0);
    EXPECT_EQ(app.rootSceneId(), "launch");

    MainTabBar::showMainTabBar();
    app.advance(1.0);
    auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(
        platform::Window::keyWindow()->rootViewController());
    // Selects the tab as a user's tap does. Showing the discover tab is what clears isShake and
    // lets the next shake through.
    tabs->userSelectedIndex(2);
    app.advance(1.0);
    EXPECT_FALSE(app.delegate()->isShake);
    platform::Application::shared().shake();
    app.advance(1.0);
    EXPECT_EQ(top(), "shakeFeedbackController");
    EXPECT_TRUE(app.delegate()->isShake); // the open screen refuses further shakes
    EXPECT_TRUE(AccountShell::isShake()); // the account screens read the delegate's flag
    // Writing through AccountShell reaches the same flag in the delegate, so an account screen can
    // allow shakes again.
    AccountShell::setShake(false);
    EXPECT_FALSE(app.delegate()->isShake);
}

TEST(StartUp, StoredValuesAreKeptAndTheHeaderTakesThem) {
    AppHarness app;
    auto& defaults = platform::UserDefaults::standard();
    // These are stored before the launch, which fills in what is missing and leaves a value that
    // is already there.
    defaults.setString("Push", "false");
    defaults.setString("deviceToken", "a1b2");
    defaults.setString("mac", "3c:97:0e:4a:6b:1f");
    // The header gives pixels, not points: 414 x 3 = 1242 and 736 x 3 = 2208.
    platform::SimulatedDevice::setScreen(414, 736, 3);
    platform::SimulatedDevice::joinWiFi("Starbucks");
    app.launch();
    EXPECT_EQ(text("Push"), "false");
    EXPECT_EQ(text("SSID"), "Starbucks");
    // The stored token goes into imsi although Push is "false" here. The switch holds back only a
    // token that arrives while the app runs, as the device token test below shows.
    EXPECT_EQ(headerMember("imsi"), "a1b2");
    EXPECT_EQ(headerMember("mac"), "3c:97:0e:4a:6b:1f");
    EXPECT_EQ(headerMember("resolution"), "1242*2208");
}

TEST(StartUp, AStoredMacThatIsNoMacAddressIsNotSentOn) {
    AppHarness app;
    // Every character is a hex digit, yet the value has no colon-separated pairs, so the
    // placeholder is used and 100000 characters stay out of the header.
    platform::UserDefaults::standard().setString("mac", std::string(100000, 'a'));
    app.launch();
    EXPECT_EQ(headerMember("mac"), "11:11:11:11:11:11");
}

TEST(StartUp, AsksForTheAdvertSlotsButNoFavouritesWithoutAnAccount) {
    AppHarness app;
    app.launch();
    ASSERT_TRUE(app.waitForRequests("IF00051005"));
    // An empty list means something only once the app is at rest; straight after the advert
    // request, a favourites request could still be on its way.
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_TRUE(app.peer().requests("IF00021016").empty());
}

TEST(StartUp, RefreshesTheFavouritesOfALoggedOnUser) {
    AppHarness app;
    app.storeSession();
    app.launch();
    ASSERT_TRUE(app.waitForRequests("IF00021016"));
    EXPECT_EQ(app.peer().requests("IF00021016").front().body.value("mainType", ""), "0");
}

TEST(StartUp, NewDeviceTokenRebuildsTheHeaderOnlyWhilePushIsOn) {
    struct Case {
        const char* push;
        const char* expectedImsi;
    };
    // The new token is stored in both cases, but with Push off the header keeps the placeholder it
    // got at the launch, when no token was stored.
    for (const Case& c : {Case{"true", "00ff10"}, Case{"false", "111111111111111"}}) {
        AppHarness app;
        platform::UserDefaults::standard().setString("Push", c.push);
        app.launch();
        auto& application = platform::Application::shared();
        // The bytes become two lower-case hex digits each with leading zeros kept, so 00 ff 10
        // reads "00ff10" and not "0ff10".
        app.delegate()->application_didRegisterForRemoteNotificationsWithDeviceToken(application,
                                                                                     {0x00, 0xff, 0x10});
        EXPECT_EQ(text("deviceToken"), "00ff10") << c.push;
        EXPECT_EQ(headerMember("imsi"), c.expectedImsi) << c.push;
    }
}

TEST(StartUp, BackgroundAndForegroundPostTheirNotificationsAndRefreshTheSSID) {
    AppHarness app;
    app.launch();
    auto owner = std::make_shared<int>();
    std::vector<std::string> seen;
    // The observers are added after the launch, so the list holds what the two changes of state
    // post, and the comparison at the end checks their order too.
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {"backgroundNotification", "foregroundNotification"})
        center.addObserver(owner, name, [&seen](const platform::Notification& n) { seen.push_back(n.name); });
    auto& application = platform::Application::shared();
    application.enterBackground();
    EXPECT_TRUE(app.delegate()->isBackground);
    // The network changes while the app is in the background, so the SSID stored at the launch is
    // out of date until the return to the foreground reads it again.
    platform::SimulatedDevice::setSSID("pmxtest");
    application.enterForeground();
    EXPECT_FALSE(app.delegate()->isBackground);
    EXPECT_EQ(text("SSID"), "pmxtest");
    EXPECT_EQ(seen, (std::vector<std::string>{"backgroundNotification", "foregroundNotification"}));
}

TEST(StartUp, EveryOpenedAddressIsAnsweredAsHandledInBothForms) {
    AppHarness app;
    app.launch();
    auto& application = platform::Application::shared();
    const nlohmann::json annotation = {{"k", 1}};
    // The answer is true whatever the address: known and unknown hosts of the app's own scheme, a
    // foreign scheme, a plain web address and an empty string.
    for (const char* url : {"myAlipay://safepay/?x=1", "myAlipay://platformapi/y", "other://host/z",
                            "myAlipay://elsewhere/?x", "http://127.0.0.1/", ""}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(
            app.delegate()->application_openURL_sourceApplication_annotation(application, url, "", nullptr));
        EXPECT_TRUE(app.delegate()->application_openURL_sourceApplication_annotation(
            application, url, "com.example.app", annotation));
        // The options may lack both the source application and the annotation, so the delegate has
        // to cope with an empty object.
        EXPECT_TRUE(app.delegate()->application_openURL_options(application, url, nlohmann::json::object()));
        EXPECT_TRUE(app.delegate()->application_openURL_options(
            application, url,
            {{platform::OpenURLOptionsSourceApplicationKey, "com.example.app"},
             {platform::OpenURLOptionsAnnotationKey, annotation}}));
        // iOS 9 brought in the form with options, so one version on either side of it takes the
        // platform's own entry through both generations.
        for (const char* version : {"8.4", "9.0"}) {
            platform::SimulatedDevice::setSystem("iOS", version);
            EXPECT_TRUE(application.handleOpenURL(url, "com.example.app", annotation)) << version;
        }
    }
}

// A write killed before its rename leaves a temporary beside the file it was to replace: the next
// start removes those of the documents, the error log's folder and the caches, and nothing else.
TEST(StartUp, TemporariesAKilledWriteLeftGoAtTheNextStart) {
    AppHarness app;
    const auto sandbox = app.env().sandbox();
    const std::string folders[] = {sandbox.documents(), sandbox.documents() + "/Log", sandbox.caches()};
    // A name to be removed has a leading dot, the target's name, ".tmp-" and six letters or
    // digits. Each kept name lacks one part: "notes.tmp-a1B2c3" the dot, ".hidden" the ".tmp-",
    // and ".user.plist.tmp-" the six characters.
    std::vector<std::string> left, kept;
    for (const std::string& folder : folders) {
        ASSERT_TRUE(platform::Files::createDirectories(folder).ok());
        for (const char* name :
             {".user.plist.tmp-a1B2c3", ".Error.log.tmp-Zz09Qq", ".content.txt.tmp-x7Y8z9"})
            left.push_back(folder + "/" + name);
        // Names of the passenger's or another writer's making stay.
        for (const char* name : {"notes.tmp-a1B2c3", ".hidden", ".user.plist.tmp-"})
            kept.push_back(folder + "/" + name);
    }
    // This write runs to its end, so what stays on the disk is an ordinary file that merely bears
    // a temporary's name.
    for (const auto& path : left)
        ASSERT_TRUE(platform::Files::writeAtomically(path, std::string("half a write")).ok());
    for (const auto& path : kept)
        ASSERT_TRUE(platform::Files::writeAtomically(path, std::string("kept")).ok());
    app.launch();
    for (const auto& path : left)
        EXPECT_FALSE(platform::Files::exists(path)) << path;
    for (const auto& path : kept)
        EXPECT_TRUE(platform::Files::exists(path)) << path;
}

// A folder of the sandbox that is a link to one elsewhere is set aside at the start, and the start
// goes on in a folder of its own: the sweep removes nothing out there and leaves its permissions.
TEST(StartUp, TheSweepGoesThroughNoFolderThatIsALink) {
    namespace fs = std::filesystem;
    AppHarness app;
    const std::string root = app.env().sandbox().root();
    // A neighbour of the sandbox's root and not a folder inside it, so whatever the start changes
    // here it can have reached only through a link.
    const std::string outside = root + "-outside";
    const std::string folders[] = {"/Documents", "/Library/Caches"};
    for (const std::string& folder : folders) {
        const std::string there = outside + folder;
        fs::create_directories(there);
        // Set outright, because the mode of a new folder depends on the process's umask and the
        // check after the launch needs a known value.
        fs::permissions(there, fs::perms(0755));
        ASSERT_TRUE(
            platform::Files::writeAtomically(there + "/.user.plist.tmp-a1B2c3", std::string("half")).ok());
        // A link can be made only where its parent exists and its own name is free: for
        // /Library/Caches, Library is created and any Caches folder removed first.
        fs::create_directories(fs::path(root + folder).parent_path());
        fs::remove_all(root + folder);
        fs::create_directory_symlink(there, root + folder);
    }
    app.launch();
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::exists(outside + folder + "/.user.plist.tmp-a1B2c3"));
        EXPECT_EQ(fs::status(outside + folder).permissions(), fs::perms(0755));
        // symlink_status does not follow a link, so this holds only if a real folder has taken the
        // link's place; fs::status would accept the link as well.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(root + folder)));
    }
    // The folder lies beside the sandbox, so the test removes it itself.
    fs::remove_all(outside);
}

} // namespace
} // namespace veltrox::test
