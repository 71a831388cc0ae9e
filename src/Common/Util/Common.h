// The app's error log and its date helpers.
//
// The log is one UTF-8 text file, Documents/Log/Error.log. Each entry is the local time as
// "[yyyy-MM-dd HH-mm-ss]" followed directly by the entry text; every entry after the first of a file
// is preceded by "@@@@@@@@@@". Nothing else is added: line breaks come only from the entry texts.
//
// Guarantees:
// - Writes from any thread are serialised, so two entries never interleave and each later entry
//   carries exactly one separator.
// - Every file-system failure is swallowed: the log is a best-effort record and never reports.
// - Bounded: an entry longer than kMaxEntryBytes is cut (on a character boundary, ending in "…"),
//   and the oldest entries are dropped so the file stays within kMaxLogBytes. An entry that would
//   pass the cap drops the oldest entries down to kTrimmedLogBytes in one step, so the cost of an
//   entry stays flat once the log is full (one rewrite per half of the cap).
// - The statistics upload reads the whole log and deletes it after the server took it; the next
//   entry then starts a new file without a separator. A log past kMaxLogBytes (an older install's,
//   or a damaged one) is never read whole: it is first cut to its newest entries within
//   kTrimmedLogBytes, read from its end.
//
//     Common::writeToFileWithError(error, "IF00051004");
//     std::string pending = Common::readErrorLogFromFile();
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace veltrox {

class Common {
public:
    Common() = delete;

    static constexpr size_t kMaxEntryBytes = 16 * 1024;
    static constexpr size_t kMaxLogBytes = 512 * 1024;
    static constexpr size_t kTrimmedLogBytes = kMaxLogBytes / 2;

    // Documents/Log/Error.log.
    static std::string getLogFilePath();
    // Appends one entry. A text that is not valid UTF-8 writes nothing.
    static void writeErrorLogToFile(const std::string& text);
    // Logs a rejected reply as pretty-printed JSON; anything but an object or array writes nothing.
    static void writeErrorResponseToFile(const nlohmann::json& reply);
    // Logs a transport failure as {"tid": interfaceCode, "error": description}.
    static void writeToFileWithError(const platform::Error& error, const std::string& interfaceCode);
    // The whole log (at most kMaxLogBytes, see above), or the empty text when there is none or it is
    // not UTF-8.
    static std::string readErrorLogFromFile();
    static void deleteErrorLogFile();
    // Removes `uploaded`, a text read earlier with readErrorLogFromFile, from the front of the log
    // and keeps the entries written since; deletes the file when nothing else is left. Does nothing
    // when the log no longer begins with `uploaded` (the cap dropped its oldest entries meanwhile:
    // what is left of them goes again with the next upload).
    static void deleteUploadedErrorLog(const std::string& uploaded);

    // The entry text for an exception that ends the process: the time ("yyyy-MM-dd HH:mm:ss"),
    // name, reason and one "\r\n"-terminated line per call-stack symbol.
    static std::string uncaughtExceptionRecord(const std::string& name, const std::string& reason,
                                               const std::vector<std::string>& callStackSymbols);

    // The main loop's current time, or `date`, in local time with a date pattern.
    static std::string getNowDateStringWithFormat(const std::string& pattern);
    static std::string getDateStringFromDate(platform::TimeInterval date, const std::string& pattern);
};

} // namespace veltrox
