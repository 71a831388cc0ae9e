// What the start-up does in its own turn of the loop: each file it changes is written once, and the
// database's first open (its health check) happens on the database's queue, not in that turn.
#include "tests/apphelp/AppHarness.h"
#include "tests/apphelp/StatisticsCounters.h"

#include "Common/Util/CRSA.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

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

class LaunchTurn : public testing::Test {
protected:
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
    auto writes = watch.writes();
    // The defaults change at several steps (the account, the device header, the SSID, the push
    // switch, the time of use) and requests go out under the built-in key and the session's.
    EXPECT_EQ(writes[preferences.filename().string()], 1);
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

TEST_F(LaunchTurn, TheStartUpDoesNotWaitForTheDatabase) {
    app.storeSession();
    // The database's queue is kept busy until the launch has returned (or 5 s have passed).
    std::mutex mutex;
    std::condition_variable changed;
    bool launched = false;
    std::atomic<bool> gaveUp = false;
    SQLiteUtil::sharedInstance().queue().async([&] {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, std::chrono::seconds(5), [&] { return launched; })) gaveUp = true;
    });

    app.launch();
    {
        std::lock_guard lock(mutex);
        launched = true;
    }
    changed.notify_all();
    EXPECT_FALSE(gaveUp) << "the launch waited for the database's queue";
    // The start-up's use of the app is counted once the queue has come to it.
    EXPECT_EQ(counters(), (std::vector<std::string>{"appUse::1"}));
}

} // namespace
} // namespace veltrox::test
