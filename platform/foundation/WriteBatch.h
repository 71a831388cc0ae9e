// Writes held back to the end of a stretch of work on one thread, each made once.
//
// A file that several steps of one turn of the loop change (the user defaults after each step of the
// start-up, a key file after each request) costs a full write with its disk flushes each time. A
// step hands such a write to write() under a name: with no batch open on the calling thread it runs
// at once; while a batch is open it is kept, and when the outermost batch on that thread ends the
// kept writes run, the last one given under each name, in the order their names were first given.
//
// A batch opened with End::OnTheWriteQueue (the start-up's) does not run them itself: its end hands
// them, in that order, to the write queue, one background serial queue, and returns at once; the
// thread that opened it never waits for a disk flush. Each queued write counts as PendingWork until
// it has run, so that whoever waits for pending work (tests, the simulator) waits for it too.
//
// Guarantees:
// - Batches are per thread and nest; only the outermost one's end runs or queues the writes, as
//   that batch was opened.
// - A write given while the held writes run (by one of them) runs at once.
// - Writes of one name land in the order given: a write of a name that has a write on the queue
//   still waiting or running goes onto the queue behind it instead of running at once (the calling
//   thread does not wait); writeNow() waits for them instead.
// - drain() waits for every queued write. It runs at the process's end and with
//   ProcessState::resetForTesting(), so that no queued write is lost or outlives a test.
//
//     {
//         WriteBatch batch;
//         WriteBatch::write("settings", [] { store(); });   // kept
//         WriteBatch::write("settings", [] { store(); });   // replaces the first
//     }                                                     // store() runs once here
#pragma once

#include <functional>
#include <string>

namespace platform {

class WriteBatch {
public:
    enum class End {
        RunHere,         // the held writes run on this thread as the batch ends
        OnTheWriteQueue, // they are handed to the write queue
    };

    explicit WriteBatch(End end = End::RunHere);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Runs `write` now, or at the end of the batch open on this thread (replacing an earlier write
    // of the same name); behind a queued write of the same name, on the queue.
    static void write(const std::string& name, std::function<void()> write);
    // Runs `write` on the calling thread's behalf before returning, after every write of `name`
    // queued so far (for a write whose result is needed at once). Ignores an open batch.
    static void writeNow(const std::string& name, const std::function<void()>& write);
    // Whether a batch is open on the calling thread.
    static bool isOpen();
    // Whether a write of `name` is on the write queue, waiting or running.
    static bool isQueued(const std::string& name);
    // Waits until every write queued so far has run.
    static void drain();
};

} // namespace platform
