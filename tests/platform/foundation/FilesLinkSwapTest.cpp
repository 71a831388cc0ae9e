// Every call of Files on a file of the sandbox, with a folder on the way swapped for a link to a
// folder outside: at the instant between the call's check and its use (the folder-checked hook), and
// over and over from a thread while calls run. Nothing out there may be removed, made, written,
// moved, stamped or given another mode, and nothing out there is read as the sandbox's.
#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"
#include "tests/support/LinkSwap.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace platform;
using platform::test::LinkSwap;
using platform::test::TestEnvironment;
using platform::test::treeSnapshot;

namespace {

namespace fs = std::filesystem;

// A sandbox whose Documents/Log holds a folder of files, and outside it a folder laid out the same
// (folders 0755, files 0644, dated in the past), the target of the links swapped in.
class LinkSwapTest : public testing::Test {
protected:
    TestEnvironment env;
    std::string documents = env.sandbox().documents();
    std::string log = documents + "/Log";
    std::string outside = env.sandbox().root() + "-outside";
    std::string source = env.sandbox().root() + "-source/area.db";

    void SetUp() override {
        lay(log, 0700, 0600);
        // The outside folder stands for either swapped folder: for Documents and for Documents/Log.
        lay(outside, 0755, 0644);
        lay(outside + "/Log", 0755, 0644);
        fs::create_directories(fs::path(source).parent_path());
        ASSERT_TRUE(Files::writeAtomically(source, std::string("shipped")).ok());
    }
    void TearDown() override {
        FileCalls::setFolderCheckedHookForTesting(nullptr);
        fs::remove_all(outside);
        fs::remove_all(fs::path(source).parent_path());
    }

    static void lay(const std::string& folder, mode_t folders, mode_t files) {
        for (const char* sub : {"old/deep", "new"})
            fs::create_directories(folder + "/" + sub);
        for (const char* file :
             {"keep.txt", "old/a.log", "old/deep/b.log", ".keep.txt.tmp-abcdef", "only.txt"})
            ASSERT_TRUE(Files::writeAtomically(folder + "/" + file, std::string("content"), files).ok());
        fs::remove(folder + "/new");
        for (const char* sub : {"", "/old", "/old/deep"})
            ::chmod((folder + sub).c_str(), folders);
        const struct timeval past[2] = {{1000000000, 0}, {1000000000, 0}};
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            ::lutimes(entry.path().c_str(), past);
    }
};

using Operation = std::function<void(const std::string& log)>;

// The calls, each on files below `log` (Documents/Log of the sandbox).
const std::pair<const char*, Operation>* operations(size_t& count, const std::string& source) {
    static std::string from;
    from = source;
    static const std::pair<const char*, Operation> list[] = {
        {"remove a whole folder", [](const std::string& log) { (void)Files::remove(log + "/old"); }},
        {"create folders", [](const std::string& log) { (void)Files::createDirectories(log + "/new/sub"); }},
        {"make an existing folder owner-only",
         [](const std::string& log) { (void)Files::createDirectories(log + "/old"); }},
        {"copy a file in", [](const std::string& log) { (void)Files::copy(from, log + "/copied"); }},
        {"copy a folder", [](const std::string& log) { (void)Files::copy(log + "/old", log + "/copy"); }},
        {"move", [](const std::string& log) { (void)Files::move(log + "/keep.txt", log + "/moved.txt"); }},
        {"stamp as used", [](const std::string& log) { (void)FileCalls::touch(log + "/keep.txt"); }},
        {"restrict to owner",
         [](const std::string& log) { (void)Files::restrictToOwner(log + "/keep.txt"); }},
        {"remove stale temporaries", [](const std::string& log) { Files::removeStaleTemporaries(log); }},
        {"write atomically",
         [](const std::string& log) {
             (void)Files::writeAtomically(log + "/keep.txt", std::string("ours"));
         }},
    };
    count = std::size(list);
    return list;
}

TEST_F(LinkSwapTest, AFolderSwappedForALinkBeforeACallOrBetweenItsCheckAndItsUseIsNeverFollowed) {
    size_t count = 0;
    const auto* list = operations(count, source);
    // The folder the call works in, and one in the middle of the way to it; swapped before the call,
    // or at the instant the call has checked a folder and goes on to use it.
    for (const char* swapped : {"Documents/Log", "Documents"}) {
        for (const bool atTheCheck : {false, true}) {
            for (size_t i = 0; i < count; ++i) {
                const auto& [name, run] = list[i];
                SCOPED_TRACE(std::string(name) + " with " + swapped + " swapped " +
                             (atTheCheck ? "at the check" : "before the call"));
                const std::string folder = env.sandbox().root() + "/" + swapped;
                const std::string target = std::string(swapped) == "Documents" ? outside : outside + "/Log";
                const auto before = treeSnapshot(outside);
                {
                    LinkSwap swap(folder, target);
                    bool done = atTheCheck ? false : swap.swap();
                    FileCalls::setFolderCheckedHookForTesting([&](const std::string&) {
                        if (!done) done = swap.swap();
                    });
                    run(log);
                    FileCalls::setFolderCheckedHookForTesting(nullptr);
                    EXPECT_TRUE(done) << "no folder was checked";
                }
                EXPECT_EQ(treeSnapshot(outside), before);
                fs::remove_all(documents);
                fs::remove_all(folder + ".link");
                lay(log, 0700, 0600);
            }
        }
    }
}

TEST_F(LinkSwapTest, WhatIsOnlyOutsideIsNotSeenThroughAFolderSwappedForALink) {
    for (const char* swapped : {"Documents/Log", "Documents"}) {
        SCOPED_TRACE(swapped);
        const std::string folder = env.sandbox().root() + "/" + swapped;
        fs::remove(log + "/only.txt");
        LinkSwap swap(folder, std::string(swapped) == "Documents" ? outside : outside + "/Log");
        ASSERT_TRUE(swap.swap());
        EXPECT_FALSE(Files::exists(log + "/only.txt"));
        EXPECT_FALSE(Files::identity(log + "/only.txt").has_value());
        EXPECT_FALSE(Files::size(log + "/only.txt").ok());
        EXPECT_FALSE(Files::size(log).ok());
        EXPECT_FALSE(Files::isDirectory(log + "/old"));
        ASSERT_TRUE(swap.swap());
    }
}

TEST_F(LinkSwapTest, AFolderSwappedForALinkOverAndOverWhileCallsRunIsNeverFollowed) {
    size_t count = 0;
    const auto* list = operations(count, source);
    const auto before = treeSnapshot(outside);
    LinkSwap swap(documents, outside);
    swap.startStorm();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    for (; rounds < 400 && std::chrono::steady_clock::now() < end; ++rounds) {
        for (size_t i = 0; i < count; ++i)
            list[i].second(log);
        // The next round finds the files again (through no link either).
        for (const char* file : {"old/deep/b.log", "keep.txt", ".keep.txt.tmp-abcdef"}) {
            (void)Files::createDirectories(log + "/old/deep");
            (void)Files::writeAtomically(log + "/" + file, std::string("content"), 0644);
        }
        (void)Files::remove(log + "/copy");
        (void)Files::remove(log + "/copied");
        (void)Files::remove(log + "/new");
    }
    const uint64_t swaps = swap.stopStorm();
    EXPECT_GT(swaps, 1000u) << "the folder was hardly swapped";
    EXPECT_EQ(treeSnapshot(outside), before) << rounds << " rounds, " << swaps << " swaps";
}

} // namespace
