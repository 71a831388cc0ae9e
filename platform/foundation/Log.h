// The program's log of warnings and errors: what went wrong that the caller handled anyway (a
// missing scene, a file kept aside, a table fed inconsistent counts). Lines go to stderr as
// "warning: ..." or "error: ..." unless a sink takes them: tests capture them (LogCapture in
// tests/support) and the simulator can quiet them.
//
//     Log::warn("Storyboard \"" + name + "\": no scene \"" + identifier + "\"");
//
// Thread-safe; a sink runs on the thread that logged, under the log's lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;

    Log() = delete;
    static void warn(std::string_view message);
    static void error(std::string_view message);

    // Replaces where lines go (an empty sink: stderr). Returns the sink it replaced.
    static Sink setSink(Sink sink);
    // Drops every line while set (the simulator's --quiet). By default off.
    static void setQuiet(bool quiet);
};

} // namespace platform
