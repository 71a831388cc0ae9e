/*
 * Checks when and on which thread a write given to WriteBatch runs: at once, at the end of the
 * outermost batch, or on the write queue. Tests that stay on one thread record runs in plain
 * locals, while those that use the queue record them in Ran, which locks. A Gate stalls the queue
 * inside a write so that the state behind it can be examined. Such a test waits for the write to
 * arrive, checks, opens the gate, and lets the queue finish before it reads the final order.
 */
#include "platform/foundation/WriteBatch.h"
#include "platform/foundation/PendingWork.h"
#include "tests/support/WriteHold.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using test::Gate;

// What ran, in order, from any thread.
class Ran {
public:
    void add(std::string what) {
        std::lock_guard lock(m_mutex);
        m_ran.push_back(std::move(what));
    }
    // Returns a copy made under the lock, so a test can compare it while the queue's thread may
    // still be adding.
    std::vector<std::string> list() const {
        std::lock_guard lock(m_mutex);
        return m_ran;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_ran;
};

// Hands the write queue a write of `name` that waits at `disk`, then adds `what` to `ran`.
void queueHeldWrite(const std::string& name, const Gate& disk, Ran& ran, std::string what) {
    // The write reaches the queue only when this batch is destroyed at the closing brace, so the
    // function returns without waiting at the gate.
    WriteBatch batch(WriteBatch::End::OnTheWriteQueue);
    // The gate is captured by copy but `ran` by reference, so the caller must let the queue finish
    // before its Ran goes out of scope.
    WriteBatch::write(name, [&ran, disk, what = std::move(what)] {
        disk.wait();
        ran.add(what);
    });
}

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
        // Replaces a1 but keeps the place "a" took first, so the result is a2, b1 and not b1, a2.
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
        // Same name as the write still held from the inner batch, so it replaces that one and the
        // count ends at 1, not 2.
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
            // The batch is already running its held writes here, so this one is neither held nor
            // dropped as a duplicate of the name.
            WriteBatch::write("first", [&] { ran.push_back("again"); });
        });
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
    EXPECT_FALSE(WriteBatch::isOpen());
}

TEST(WriteBatch, ABatchHoldsOnlyTheWritesOfItsOwnThread) {
    // Starts empty, which does not equal false, so the check below fails if the other thread never
    // stored its answer.
    std::optional<bool> openThere;
    int runs = 0;
    {
        WriteBatch batch;
        std::thread other([&] {
            openThere = WriteBatch::isOpen();
            WriteBatch::write("file", [&] { ++runs; });
        });
        // Joining inside the batch's scope makes `runs` safe to read and shows that the write did
        // not wait for this thread's batch to end.
        other.join();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(openThere, false);
    EXPECT_EQ(runs, 1);
}

TEST(WriteBatch, ABatchEndingOnTheWriteQueueReturnsAtOnceAndItsWritesRunThereInOrder) {
    Ran ran;
    Gate disk;
    // Later counts are compared with this one, so work already pending does not upset them.
    const size_t pendingBefore = PendingWork::count();
    {
        WriteBatch batch(WriteBatch::End::OnTheWriteQueue);
        WriteBatch::write("a", [&] { ran.add("a1"); });
        WriteBatch::write("b", [&] { ran.add("b"); });
        WriteBatch::write("a", [&, disk] {
            disk.wait();
            ran.add("a2");
        });
    }
    // The batch has ended; its first write waits on the disk.
    EXPECT_TRUE(disk.waitForArrival());
    EXPECT_TRUE(ran.list().empty());
    EXPECT_TRUE(WriteBatch::isQueued("a"));
    EXPECT_TRUE(WriteBatch::isQueued("b"));
    EXPECT_EQ(PendingWork::count(), pendingBefore + 2) << "each queued write is pending work";
    disk.open();
    WriteBatch::drain();
    EXPECT_FALSE(disk.gaveUp()) << "the batch's end waited for its writes";
    EXPECT_EQ(ran.list(), (std::vector<std::string>{"a2", "b"}));
    EXPECT_FALSE(WriteBatch::isQueued("a"));
    EXPECT_EQ(PendingWork::count(), pendingBefore);
}

TEST(WriteBatch, AWriteOfANameOnTheQueueGoesBehindItAndOtherNamesRunAtOnce) {
    Ran ran;
    Gate disk;
    queueHeldWrite("settings", disk, ran, "queued");
    EXPECT_TRUE(disk.waitForArrival());
    WriteBatch::write("settings", [&] { ran.add("later"); });
    // Runs on the spot although the queue is stalled, because only names already on the queue have
    // to wait their turn.
    WriteBatch::write("key", [&] { ran.add("other"); });
    {
        // A batch that runs its writes here queues those of a name on the queue.
        WriteBatch batch;
        WriteBatch::write("settings", [&] { ran.add("batched"); });
    }
    EXPECT_EQ(ran.list(), (std::vector<std::string>{"other"}));
    disk.open();
    WriteBatch::drain();
    EXPECT_FALSE(disk.gaveUp()) << "a later write waited for the queued one";
    EXPECT_EQ(ran.list(), (std::vector<std::string>{"other", "queued", "later", "batched"}));
    // Nothing of the name queued any more: at once again.
    WriteBatch::write("settings", [&] { ran.add("at once"); });
    // Read without a drain, so it holds only if the write ran during the call.
    EXPECT_EQ(ran.list().back(), "at once");
}

TEST(WriteBatch, WriteNowRunsAfterTheQueuedWritesOfItsNameAndReturnsWhenDone) {
    Ran ran;
    Gate disk;
    queueHeldWrite("key", disk, ran, "queued");
    EXPECT_TRUE(disk.waitForArrival());
    // writeNow blocks this thread until the held write is done, so the gate has to be opened from
    // another one.
    std::thread opener([disk] { disk.open(); });
    WriteBatch::writeNow("key", [&] { ran.add("now"); });
    EXPECT_EQ(ran.list(), (std::vector<std::string>{"queued", "now"}));
    opener.join();
    // With nothing queued it runs on the calling thread.
    std::thread::id where;
    WriteBatch::writeNow("key", [&] { where = std::this_thread::get_id(); });
    EXPECT_EQ(where, std::this_thread::get_id());
}

} // namespace
} // namespace platform
