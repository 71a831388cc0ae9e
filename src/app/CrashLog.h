// The crash log: an uncaught exception (or std::terminate) writes its name, reason and call stack
// to the error log before the process aborts, so the next upload carries it.
//
// The handler is installed only when output is not a terminal and the device is not a simulator:
// a developer at a terminal sees the crash where it happens.
#pragma once

namespace veltrox {

class CrashLog {
public:
    // Installs the handler when the conditions above hold.
    static void install();
};

} // namespace veltrox
