/*
 * Registers a terminate handler that turns an uncaught exception into an error-log record. The
 * handler recovers the exception's type and message, adds up to 64 stack frames, writes the record
 * through Common and aborts.
 */
#include "app/CrashLog.h"

#include "Common/Util/Common.h"

#include "platform/foundation/Device.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

namespace veltrox {

namespace {

[[noreturn]] void handleUncaughtException() {
    std::string name = "std::exception";
    std::string reason;
    if (auto current = std::current_exception()) {
        try {
            // Rethrowing is how the handler gets at the exception's type and text, since an
            // exception_ptr exposes neither.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            name = typeid(e).name();
            reason = e.what();
        } catch (...) {
            name = "unknown";
        }
    } else {
        name = "std::terminate";
    }
    void* frames[64];
    int count = backtrace(frames, 64);
    std::vector<std::string> symbols;
    // The names come in one malloc'd block, so a single free releases them; on null the record
    // goes out without symbols.
    if (char** names = backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            symbols.emplace_back(names[i]);
        free(names);
    }
    Common::writeErrorLogToFile(Common::uncaughtExceptionRecord(name, reason, symbols));
    std::abort();
}

} // namespace

void CrashLog::install() {
    if (isatty(STDOUT_FILENO)) return;
    auto model = platform::Device::model();
    const std::string suffix = "Simulator";
    // The length check keeps the unsigned subtraction from wrapping on a shorter model name.
    if (model.size() >= suffix.size() &&
        model.compare(model.size() - suffix.size(), suffix.size(), suffix) == 0)
        return;
    std::set_terminate(handleUncaughtException);
}

} // namespace veltrox
