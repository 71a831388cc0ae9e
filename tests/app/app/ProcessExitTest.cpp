// A process may end at any moment of its start-up. Every thread the app started (the cipher
// warm-up's queue, SQLQUEUE, the write queue, the network thread...) is ended before the statics
// and the libraries' exit-time cleanups go, so none of them runs under OpenSSL's teardown: the
// warm-up's key parse did, and the process died of a signal on its way out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

} // namespace
