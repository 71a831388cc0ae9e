#include "platform/foundation/WriteBatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(WriteBatch, WithoutABatchAWriteRunsAtOnce) {
    int runs = 0;
    EXPECT_FALSE(WriteBatch::isOpen());
    WriteBatch::write("file", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(WriteBatch, TheLastWriteOfEachNameRunsOnceAtTheEndInTheOrderNamesCameFirst) {
    std::vector<std::string> ran;
    {
        WriteBatch batch;
        EXPECT_TRUE(WriteBatch::isOpen());
        WriteBatch::write("a", [&] { ran.push_back("a1"); });
        WriteBatch::write("b", [&] { ran.push_back("b1"); });
        WriteBatch::write("a", [&] { ran.push_back("a2"); });
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_FALSE(WriteBatch::isOpen());
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b1"}));
}

TEST(WriteBatch, OnlyTheOutermostBatchRunsTheWrites) {
    int runs = 0;
    {
        WriteBatch outer;
        {
            WriteBatch inner;
            WriteBatch::write("file", [&] { ++runs; });
        }
        EXPECT_EQ(runs, 0);
        WriteBatch::write("file", [&] { ++runs; });
    }
    EXPECT_EQ(runs, 1);
}

TEST(WriteBatch, AWriteGivenWhileTheHeldOnesRunRunsAtOnce) {
    std::vector<std::string> ran;
    {
        WriteBatch batch;
        WriteBatch::write("first", [&] {
            ran.push_back("first");
            WriteBatch::write("first", [&] { ran.push_back("again"); });
        });
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
    EXPECT_FALSE(WriteBatch::isOpen());
}

TEST(WriteBatch, ABatchHoldsOnlyTheWritesOfItsOwnThread) {
    std::optional<bool> openThere;
    int runs = 0;
    {
        WriteBatch batch;
        std::thread other([&] {
            openThere = WriteBatch::isOpen();
            WriteBatch::write("file", [&] { ++runs; });
        });
        other.join();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(openThere, false);
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace platform
