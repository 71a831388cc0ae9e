// The web processes (WebKit's "WebKitWebProcess") this process has started that still run, not yet
// ended or reaped, by pid: what a test counts to see which page runs where and which process went.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace platform::test {

inline std::set<pid_t> webProcesses() {
    std::set<pid_t> running;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read from its closing parenthesis.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state != 'Z' &&
            line.substr(open + 1, close - open - 1) == "WebKitWebProces")
            running.insert(static_cast<pid_t>(std::stol(line.substr(0, open))));
    }
    return running;
}

// The memory of the web processes that run now, in megabytes: resident (each process's whole) and
// proportional (pages shared between processes split among them), from /proc/PID/smaps_rollup.
struct WebProcessMemory {
    size_t processes = 0;
    double rssMB = 0;
    double pssMB = 0;
};

inline WebProcessMemory webProcessMemory() {
    WebProcessMemory memory;
    for (pid_t pid : webProcesses()) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        bool read = false;
        while (std::getline(rollup, line)) {
            std::istringstream fields(line);
            std::string name;
            double kb = 0;
            fields >> name >> kb;
            if (name == "Rss:") memory.rssMB += kb / 1024.0, read = true;
            if (name == "Pss:") memory.pssMB += kb / 1024.0;
        }
        if (read) ++memory.processes;
    }
    return memory;
}

// The CPU time (user and system, in seconds) this process and every child it has started have
// used: its own, its ended children's, and its running children's (WebKit's processes among them).
inline double cpuSecondsWithChildren() {
    // utime, stime, cutime and cstime: fields 14 to 17 of /proc/PID/stat, counted after the name.
    const auto ticks = [](const std::string& stat, bool withEnded) {
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) return 0.0;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        double sum = 0;
        for (int index = 3; fields >> field && index <= 17; ++index)
            if (index >= 14 && (withEnded || index <= 15)) sum += std::stod(field);
        return sum;
    };
    const auto statOf = [](const std::filesystem::path& folder) {
        std::ifstream stat(folder / "stat");
        std::string line;
        std::getline(stat, line);
        return line;
    };
    double total = ticks(statOf("/proc/self"), true);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string stat = statOf(entry.path());
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) total += ticks(stat, false);
    }
    return total / double(::sysconf(_SC_CLK_TCK));
}

// What runs now that did not run before.
inline std::set<pid_t> webProcessesStartedSince(const std::set<pid_t>& before) {
    std::set<pid_t> started;
    std::ranges::set_difference(webProcesses(), before, std::inserter(started, started.end()));
    return started;
}

} // namespace platform::test
