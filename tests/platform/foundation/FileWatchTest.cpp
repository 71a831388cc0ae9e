/*
 * Checks what FileWatch answers after real changes on disk. The fixture makes a throwaway folder
 * with one file in it; a test points a watch at that file, changes something and asks
 * mayHaveChanged. What counts is whether the name still leads to the same file, not whether its
 * bytes changed. Where there is no working watch, the answer expected is the cautious one, true.
 */
#include "platform/foundation/FileWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileWatchTest : public testing::Test {
protected:
    FileWatchTest() {
        std::string pattern = (fs::temp_directory_path() / "filewatch-XXXXXX").string();
        // mkdtemp fills in the X's inside this buffer, so m_root can be taken from it only after
        // the call.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directory(folder());
        write(file(), "first");
    }
    ~FileWatchTest() override {
        // With an error code a failed removal does not throw, which would end the program from
        // inside a destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string folder() const { return m_root + "/Documents"; }
    std::string file() const { return folder() + "/area.db"; }
    // Truncates and refills an existing file instead of replacing it; the temporary stream is
    // closed by the end of the statement.
    static void write(const std::string& path, const char* text) { std::ofstream(path) << text; }

private:
    std::string m_root;
};

TEST_F(FileWatchTest, TellsWhatBecomesOfTheNameAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the file written in place", [this] { write(file(), "second"); }, false},
        {"another name in the folder made, renamed and removed",
         [this] {
             write(file() + "-wal", "log");
             fs::rename(file() + "-wal", file() + "-shm");
             fs::remove(file() + "-shm");
         },
         false},
        {"the file removed", [this] { fs::remove(file()); }, true},
        {"another file renamed over it",
         [this] {
             write(file() + ".new", "new");
             fs::rename(file() + ".new", file());
         },
         true},
        {"the file renamed away", [this] { fs::rename(file(), file() + ".old"); }, true},
        {"the folder renamed away", [this] { fs::rename(folder(), folder() + ".old"); }, true},
        {"the folder removed", [this] { fs::remove_all(folder()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // An earlier case may have moved or removed the folder or file, so both are rebuilt before
        // the watch starts and don't count as changes.
        fs::remove_all(folder() + ".old", ec);
        fs::create_directories(folder());
        write(file(), "first");
        FileWatch watch;
        watch.watch(file());
        EXPECT_FALSE(watch.mayHaveChanged());
        c.act();
        EXPECT_EQ(watch.mayHaveChanged(), c.changed);
        EXPECT_EQ(watch.mayHaveChanged(), c.changed) << "a second look";
    }
}

TEST_F(FileWatchTest, WatchingAgainForgetsWhatWasSeen) {
    FileWatch watch;
    watch.watch(file());
    fs::remove(file());
    // The name exists again, but the removal in between must still be reported.
    write(file(), "again");
    EXPECT_TRUE(watch.mayHaveChanged());
    watch.watch(file());
    EXPECT_FALSE(watch.mayHaveChanged());
}

TEST_F(FileWatchTest, WithoutAWatchEveryLookSaysMayHave) {
    FileWatch none;
    EXPECT_TRUE(none.mayHaveChanged());
    FileWatch missingFolder;
    missingFolder.watch(folder() + "/absent/area.db");
    EXPECT_TRUE(missingFolder.mayHaveChanged());
    FileWatch stopped;
    stopped.watch(file());
    stopped.stop();
    EXPECT_TRUE(stopped.mayHaveChanged());
}

} // namespace
} // namespace platform
