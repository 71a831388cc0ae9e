// What the start-up does in its own turn of the loop: each file it changes is written once, and the
// database's first open (its health check), OpenSSL's first use and the banner picture's decoding
// happen on queues of their own, not in that turn.
#include "tests/apphelp/AppHarness.h"
#include "tests/apphelp/StatisticsCounters.h"

#include "tests/support/ScreenPixels.h"
#include "tests/support/WriteHold.h"

#include "Common/Util/CRSA.h"
#include "Common/Util/CipherWarmUp.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Views/MessageView.h"
#include "Service/ServiceRequest.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteBatch.h"
#include "platform/graphics/ImageDecoder.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>

namespace veltrox::test {
namespace {

// Counts the files that appear whole in watched folders (an atomic write renames its temporary
// file into place) and the files closed after writing, by name.
class WriteWatch {
public:
    WriteWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~WriteWatch() { ::close(m_fd); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    void watch(const std::string& folder) {
        std::filesystem::create_directories(folder);
        inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    // Writes seen since the last call, by file name.
    std::map<std::string, int> writes() {
        std::map<std::string, int> seen;
        alignas(inotify_event) char buffer[16384];
        ssize_t length = 0;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // A temporary file closed after writing is one write with its rename: count the rename.
                if (event->len && (event->mask & IN_MOVED_TO)) ++seen[event->name];
                at += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_fd;
};

// Keeps a serial queue busy from construction until release() (or the gate's cap has passed), so
// that a test sees what waits for the queue and what does not.
class QueueHold {
public:
    explicit QueueHold(platform::DispatchQueue& queue) : m_queue(queue) {
        m_queue.async([gate = m_gate] { gate.wait(); });
    }
    ~QueueHold() { release(); }
    QueueHold(const QueueHold&) = delete;
    QueueHold& operator=(const QueueHold&) = delete;

    // Lets the queue go on and waits until the hold has ended.
    void release() {
        m_gate.open();
        m_queue.drain();
    }
    // Whether the hold ran out before release(): something waited for the queue that long.
    bool gaveUp() const { return m_gate.gaveUp(); }

private:
    platform::DispatchQueue& m_queue;
    platform::test::Gate m_gate;
};

class LaunchTurn : public testing::Test {
protected:
    std::filesystem::path keyFile() const {
        return std::filesystem::path(platform::Sandbox::current().root()) / "Documents" /
               CRSA::kPublicKeyFile;
    }
    AppHarness app;
};

TEST_F(LaunchTurn, EachFileTheStartUpChangesIsWrittenOnce) {
    app.storeSession();
    const auto preferences = std::filesystem::path(platform::UserDefaults::standard().path());
    const auto documents = std::filesystem::path(platform::Sandbox::current().root()) / "Documents";
    WriteWatch watch;
    watch.watch(preferences.parent_path().string());
    watch.watch(documents.string());

    app.launch();
    platform::WriteBatch::drain(); // the start-up's writes land on the write queue
    auto writes = watch.writes();
    // The defaults change at several steps (the account, the device header, the SSID, the push
    // switch, the time of use).
    EXPECT_EQ(writes[preferences.filename().string()], 1);
    // The launch's requests go out under the built-in key and the session's, together, once
    // OpenSSL's first use has run on its queue.
    ASSERT_TRUE(app.runUntilAtRest());
    writes = watch.writes();
    EXPECT_EQ(writes[CRSA::kPublicKeyFile], 1);

    // What each step stored is in the file all the same, and the key file holds the latest key.
    auto stored = platform::PropertyList::readFile(preferences.string());
    ASSERT_TRUE(stored.ok());
    const auto* values = stored.value().dictionary();
    ASSERT_NE(values, nullptr);
    for (const char* key : {"userAccount", "pubHeader", "SSID", "Push", "lastUseTime"})
        EXPECT_EQ(values->count(key), 1u) << key;
    EXPECT_TRUE(std::filesystem::exists(documents / CRSA::kPublicKeyFile));
}

TEST_F(LaunchTurn, AWriteHeldOnTheDiskHoldsNeitherTheLaunchNorAReadOfTheSettings) {
    app.storeSession();
    const std::string account = Session::account();
    const std::string preferences = platform::UserDefaults::standard().path();
    const std::string vendorId = platform::Sandbox::current().library() + "/identifierForVendor";
    platform::test::DiskHold disk({preferences, vendorId});
    app.launch();
    // The first of the start-up's writes is held on the disk (the others wait behind it).
    EXPECT_TRUE(disk.waitForArrival()) << "the start-up wrote nothing";
    EXPECT_EQ(Session::account(), account); // a read meanwhile
    EXPECT_EQ(platform::Application::shared().applicationState(), platform::ApplicationState::Active);
    disk.open();
    ASSERT_TRUE(app.runUntilAtRest());
    EXPECT_FALSE(disk.gaveUp()) << "the launch waited for its writes";
    auto stored = platform::PropertyList::readFile(preferences);
    ASSERT_TRUE(stored.ok());
    ASSERT_NE(stored.value().dictionary(), nullptr);
    EXPECT_EQ(stored.value().dictionary()->count("lastUseTime"), 1u);
    EXPECT_EQ(platform::Files::readText(vendorId).valueOr(""), platform::Device::identifierForVendor());
}

TEST_F(LaunchTurn, TheStartUpDoesNotWaitForTheDatabase) {
    app.storeSession();
    QueueHold database(SQLiteUtil::sharedInstance().queue());
    app.launch();
    database.release();
    EXPECT_FALSE(database.gaveUp()) << "the launch waited for the database's queue";
    // The start-up's use of the app is counted once the queue has come to it.
    EXPECT_EQ(counters(), (std::vector<std::string>{"appUse::1"}));
}

TEST_F(LaunchTurn, TheLaunchsRequestsWaitForOpenSSLsFirstUseOnItsQueue) {
    app.storeSession();
    QueueHold warmUp(CipherWarmUp::queue());
    app.launch();
    EXPECT_TRUE(CipherWarmUp::isRunning());
    // No envelope was made in the launch turn: none has written the server key's file.
    EXPECT_FALSE(std::filesystem::exists(keyFile()));

    warmUp.release();
    EXPECT_FALSE(warmUp.gaveUp()) << "the launch waited for the warm-up";
    // Then they all go out: the launch scene's picture, the adverts, the favourites.
    for (const char* tid : {"IF00051004", "IF00051005", "IF00021016"})
        EXPECT_TRUE(app.waitForRequests(tid)) << tid;
    // The key's file is written on the write queue, maybe after the requests went out.
    ASSERT_TRUE(app.runUntilAtRest());
    EXPECT_TRUE(std::filesystem::exists(keyFile()));
    EXPECT_FALSE(CipherWarmUp::isRunning());
}

TEST_F(LaunchTurn, ACancelDropsTheRequestsThatWaitForOpenSSL) {
    app.storeSession();
    QueueHold warmUp(CipherWarmUp::queue());
    app.launch();
    ServiceRequest::cancelAPIRequests();
    warmUp.release();
    ASSERT_TRUE(app.runUntilAtRest());
    EXPECT_TRUE(app.peer().requests().empty());
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
}

TEST_F(LaunchTurn, TheBannerPictureShowsOnceDecodedOffTheLaunchTurn) {
    const platform::Rect icon{10, 10, 30, 30}; // the banner's icon, the banner at rest on top
    const int iconPixels = 30 * 30;
    auto showBanner = [&](const std::string& text) {
        platform::Application::shared().deliverRemoteNotification({{"aps", {{"alert", text}}}});
        app.advance(MessageView::slideDuration);
        ASSERT_TRUE(app.screenShows(text));
    };
    {
        QueueHold decoder(platform::ImageDecoder::queue());
        app.launch();
        showBanner("列车即将进站");
        // Not decoded yet: the banner shows its black ground where the picture goes.
        EXPECT_EQ(platform::test::ScreenPixels().count(icon, platform::Color::black()), iconPixels);
        decoder.release();
        EXPECT_FALSE(decoder.gaveUp()) << "the launch waited for the picture";
    }
    ASSERT_TRUE(app.runUntilAtRest());
    // Decoded: the picture is drawn in the banner, which has not moved.
    EXPECT_LT(platform::test::ScreenPixels().count(icon, platform::Color::black()), iconPixels / 2);
    EXPECT_TRUE(app.screenShows("列车即将进站"));
}

} // namespace
} // namespace veltrox::test
