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
// - endAll() runs once, at the process's exit (std::atexit, entered on first use) or earlier when a
//   library's own exit-time cleanup calls it first (see the app's cipher warm-up). A second call
//   returns at once; so does a call from one of the threads it waits for.
// - Stops are called in the order entered, then the threads are waited for, newest first.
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
