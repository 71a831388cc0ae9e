// Every thread the process starts besides the main one, ended before the process tears down its
// statics and the libraries their state.
//
// A thread of ours that still runs while exit() destroys statics, or while a library's exit-time
// cleanup frees its state (OpenSSL's), crashes the process on its way out. So each thread is
// started here (start()) or, when an object owns it (a DispatchQueue, the network thread), is
// entered here with a way to stop it and a way to wait for it (enter()). endAll() runs at exit:
// it marks the process as exiting, asks every entered thread to stop, then waits for each one.
//
// Guarantees:
// - endAll() runs once. An exit() on the main thread (or a return from main) runs it before any
//   std::atexit handler and static destructor: the main thread's first start() or enter() makes a
//   thread-local guard for it, and exit() destroys the exiting thread's thread-locals first. So a
//   library that registers its exit-time cleanup later, from any thread (OpenSSL does on first
//   use), cleans up after the threads have ended. An exit() from another thread falls back on a
//   std::atexit handler registered at the first use, which runs after the handlers registered
//   later. A program may call it earlier itself. A second call returns at once, whoever makes it.
// - Stops are called in the order entered; then the threads of start() are waited for, then the
//   entered ones, newest first.
// - A thread body that loops or waits for long checks isExiting() and ends once it is true;
//   Clock::sleepFor() returns early then, and the network thread answers every request under way
//   or made afterwards with "cancelled", so no thread waits for another that has ended.
// - Thread-safe. A stop must return at once and must not enter or leave.
//
//     BackgroundThreads::start("probe", [self] {
//         while (!BackgroundThreads::isExiting()) self->onePass();
//     });
#pragma once

#include <functional>
#include <string>

namespace platform {

class BackgroundThreads {
public:
    BackgroundThreads() = delete;

    // Runs `body` on a new thread named `name` (15 characters are kept), waited for at exit. Once
    // the process is exiting the body is dropped unrun.
    static void start(std::string name, std::function<void()> body);
    // Enters a thread that `owner` owns: `stop` asks it to end, `join` (may be empty) waits until
    // it has. The owner leaves before it goes; leave() waits while endAll() is calling either.
    static void enter(const void* owner, std::function<void()> stop, std::function<void()> join);
    static void leave(const void* owner);
    // Whether endAll() has begun.
    static bool isExiting();
    // Stops and waits for every thread (see above).
    static void endAll();
};

} // namespace platform
