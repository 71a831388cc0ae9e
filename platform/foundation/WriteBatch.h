// Writes held back to the end of a stretch of work on one thread, each made once.
//
// A file that several steps of one turn of the loop change (the user defaults after each step of the
// start-up, a key file after each request) costs a full write with its disk flushes each time. A
// step hands such a write to write() under a name: with no batch open on the calling thread it runs
// at once; while a batch is open it is kept, and when the outermost batch on that thread ends the
// kept writes run, the last one given under each name, in the order their names were first given.
//
// Guarantees:
// - Batches are per thread and nest; only the outermost one's end runs the writes.
// - A write given while the held writes run (by one of them) runs at once.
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
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Runs `write` now, or at the end of the batch open on this thread (replacing an earlier write
    // of the same name).
    static void write(const std::string& name, std::function<void()> write);
    // Whether a batch is open on the calling thread.
    static bool isOpen();
};

} // namespace platform
