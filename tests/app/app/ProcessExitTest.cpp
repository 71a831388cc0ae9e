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

// Runs the exit program (`mode` and the moment in microseconds) in a fresh sandbox folder; its
// wait status.
int exitAt(const std::string& mode, long micros) {
    char folder[] = "/tmp/veltrox-exit-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string delay = std::to_string(micros);
    pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // what an exit mid-way leaves is not the point
        execl(VELTROX_EXIT_PROGRAM, VELTROX_EXIT_PROGRAM, mode.c_str(), delay.c_str(), folder,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return status;
}

TEST(ProcessExit, AtAnyMomentOfTheStartUpEndsWithoutASignal) {
    struct Moment {
        const char* mode;
        long micros;
    };
    std::vector<Moment> moments;
    // Every 2 ms of the warm-up from its start on its queue (OpenSSL's start, the key's parse);
    // then the whole start-up, left at once and once its background work is under way.
    for (long micros = 0; micros <= 20000; micros += 2000)
        moments.push_back({"warm-up", micros});
    moments.push_back({"launch", 0});
    moments.push_back({"launch", 20000});
    for (const Moment& moment : moments) {
        const int status = exitAt(moment.mode, moment.micros);
        ASSERT_NE(status, -1);
        EXPECT_FALSE(WIFSIGNALED(status)) << moment.mode << ", exiting after " << moment.micros
                                          << " µs: ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << moment.mode << ", exiting after " << moment.micros << " µs: status " << status;
    }
}

} // namespace
