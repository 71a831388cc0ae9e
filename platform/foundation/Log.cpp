#include "platform/foundation/Log.h"

#include "platform/foundation/LogText.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    Log::Sink sink;
    bool quiet = false;
};

State& state() {
    static auto* s = new State(); // never destroyed: threads may log while the process exits
    return *s;
}

void write(LogLevel level, std::string_view text) {
    // A line of the log is one line, whatever outside text it carries.
    const std::string line = LogText::oneLine(text);
    const std::string_view message = line;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.quiet) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning", int(message.size()),
                 message.data());
}

} // namespace

void Log::warn(std::string_view message) {
    write(LogLevel::Warning, message);
}

void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

Log::Sink Log::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

void Log::setQuiet(bool quiet) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

} // namespace platform
