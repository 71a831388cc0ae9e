// A process may end at any moment of its start-up. Every thread the app started (the cipher
// warm-up's queue, SQLQUEUE, the write queue, the network thread...) is ended before the statics
// and the libraries' exit-time cleanups go, so none of them runs under OpenSSL's teardown: the
// warm-up's key parse did, and the process died of a signal on its way out.
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The exit program run with `mode` and the moment in microseconds, in a sandbox folder of its own.
struct Exit {
    const char* mode;
    long micros;
    std::string folder;
    pid_t child = -1;
};

void start(Exit& exit) {
    char folder[] = "/tmp/veltrox-exit-XXXXXX";
    if (!mkdtemp(folder)) return;
    exit.folder = folder;
    const std::string delay = std::to_string(exit.micros);
    exit.child = fork();
    if (exit.child == 0) {
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // what an exit mid-way leaves is not the point
        execl(VELTROX_EXIT_PROGRAM, VELTROX_EXIT_PROGRAM, exit.mode, delay.c_str(), folder,
              static_cast<char*>(nullptr));
        _exit(127);
    }
}

// The program's wait status, or -1 when it could not be started.
int finish(const Exit& exit) {
    int status = -1;
    if (exit.child > 0) waitpid(exit.child, &status, 0);
    std::error_code ec;
    if (!exit.folder.empty()) std::filesystem::remove_all(exit.folder, ec);
    return status;
}

TEST(ProcessExit, AtAnyMomentOfTheStartUpEndsWithoutASignal) {
    std::vector<Exit> exits;
    // Every 2 ms of the warm-up from its start on its queue (OpenSSL's start, the key's parse);
    // then the whole start-up, left at once and once its background work is under way. The
    // programs run side by side: each counts its moment from its own start.
    for (long micros = 0; micros <= 20000; micros += 2000)
        exits.push_back({"warm-up", micros, {}});
    exits.push_back({"launch", 0, {}});
    exits.push_back({"launch", 20000, {}});
    for (Exit& exit : exits)
        start(exit);
    for (const Exit& exit : exits) {
        const int status = finish(exit);
        EXPECT_NE(status, -1) << exit.mode << ", exiting after " << exit.micros << " µs: not started";
        if (status == -1) continue;
        EXPECT_FALSE(WIFSIGNALED(status))
            << exit.mode << ", exiting after " << exit.micros << " µs: ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << exit.mode << ", exiting after " << exit.micros << " µs: status " << status;
    }
}

// What a program wrote to its standard output and error, read until every process holding them
// (the web processes it started write there too) had closed them, or the shared cap passed.
struct ToTheEnd {
    std::string out;
    bool closed = false; // by every process that held them, within the cap
    int status = -1;     // the program's wait status; -1 when it could not be started
};

ToTheEnd runToTheEnd(const char* program) {
    ToTheEnd end;
    int ends[2];
    if (pipe(ends) != 0) return end;
    const pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // a page kept to the end is no leak of interest
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(platform::test::TestEnvironment::kRealTimeWait);
    while (child > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{ends[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0) break;
        char chunk[4096];
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got <= 0) {
            end.closed = got == 0;
            break;
        }
        end.out.append(chunk, size_t(got));
    }
    close(ends[0]);
    if (child > 0) waitpid(child, &end.status, 0);
    return end;
}

// A process that ends with pages whose script never yields (one open, one left a moment before,
// its process still being proved idle) ends their web processes as it exits: none spins on after
// it, and WebKit has nothing to say of one that did not exit.
TEST(ProcessExit, WithPagesThatNeverYieldEndsTheirWebProcesses) {
    const ToTheEnd end = runToTheEnd(VELTROX_EXIT_WITH_PAGES);
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status << "\n" << end.out;
    EXPECT_NE(end.out.find("spinning"), std::string::npos) << end.out;
    EXPECT_TRUE(end.closed) << "a web process spins on\n" << end.out;
    EXPECT_EQ(end.out.find("didn't exit as expected"), std::string::npos) << end.out;
}

} // namespace
