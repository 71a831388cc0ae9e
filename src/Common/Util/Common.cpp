#include "Common/Util/Common.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <mutex>

namespace veltrox {

using platform::Files;

namespace {

constexpr const char* kSeparator = "@@@@@@@@@@";
constexpr const char* kStampPattern = "[yyyy-MM-dd HH-mm-ss]";

constexpr const char* kLogFolder = "Documents/Log";

// The log's folder checked now (Sandbox::folder): one swapped for a link since is set aside and made
// anew, so that nothing out there is read, sent, removed or written as the log.
std::string logFolder() {
    return platform::Sandbox::current().folder(kLogFolder);
}

// Documents/Log/Error.log of the current sandbox, named without looking at its folder.
std::string uncheckedLogFile() {
    return platform::Sandbox::current().root() + "/" + kLogFolder + "/Error.log";
}

// One writer at a time: the reply handlers on the main thread, the hotspot probe's thread and a
// crashing thread may all write at once.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::string Common::getLogFilePath() {
    return logFolder() + "/Error.log";
}

namespace {

// The text cut to at most `limit` bytes on a character boundary, with a mark when it was cut.
std::string capped(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    const std::string mark = "…";
    size_t end = limit - mark.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + mark;
}

// `log` without its oldest entries, so that `incoming` more bytes fit within `target`. One pass and
// one copy: the entries to drop are found by searching forward, and the rest is taken at once.
std::string droppingOldest(const std::string& log, size_t incoming, size_t target) {
    const size_t separator = std::char_traits<char>::length(kSeparator);
    size_t start = 0;
    while (start < log.size() && log.size() - start + incoming > target) {
        size_t next = log.find(kSeparator, start);
        start = next == std::string::npos ? log.size() : next + separator;
    }
    return log.substr(start);
}

// The newest whole entries of the log at `path` (of `size` bytes) that fit in `limit` bytes, read
// from its end: a log past the cap (an older install's, or a damaged one) is never read whole.
std::string newestEntries(const std::string& path, uint64_t size, size_t limit) {
    const size_t separator = std::char_traits<char>::length(kSeparator);
    if (size <= limit) {
        auto log = Files::readText(path, limit);
        return log.ok() ? droppingOldest(log.value(), 0, limit) : std::string();
    }
    // One separator more than fits: a tail that starts with one keeps the entry after it whole.
    auto read = Files::readTail(path, limit + separator);
    if (!read.ok()) return {};
    const std::string& tail = read.value();
    size_t first = tail.find(kSeparator);
    return first == std::string::npos ? std::string() : tail.substr(first + separator);
}

} // namespace

void Common::writeErrorLogToFile(const std::string& text) {
    if (!platform::Text::isValidUtf8(text)) return;
    std::lock_guard lock(logMutex());
    std::string entry = capped(getNowDateStringWithFormat(kStampPattern) + text, kMaxEntryBytes);
    // The error log cannot report its own failures: a write that fails loses this entry only.
    // An entry to a running log costs what an append costs, the opening, a look at the open file
    // (its size and mode) and the write: the opening reaches the file through no link (Files), so
    // only a failed one pays for the folder's check, and a new file's first entry is appended as
    // every other one is.
    const std::string path = uncheckedLogFile();
    auto log = platform::AppendFile::open(path);
    if (!log.ok()) {
        // A link or a FIFO under the log's name, or a link in place of its folder, is not written
        // through: it is set aside and the log starts again.
        if (Files::isDamage(log.error())) {
            if (!Files::setAside(path, log.error().description).ok()) return;
        } else if (log.error().code != ENOENT) {
            return;
        }
        // A folder that cannot be made fails the append below, which loses this entry only.
        (void)Files::append(logFolder() + "/Error.log", entry);
        return;
    }
    const uint64_t size = log.value().size();
    const size_t separator = std::char_traits<char>::length(kSeparator);
    if (size == 0) {
        (void)log.value().append(entry);
        return;
    }
    if (size + separator + entry.size() <= kMaxLogBytes) {
        (void)log.value().append(kSeparator + entry);
        return;
    }
    // At the cap the log is cut to half of it at once: the next entries append again, so the cost
    // of the read and rewrite is shared by every entry that fills the freed half.
    std::string kept = newestEntries(path, size, kTrimmedLogBytes - separator - entry.size());
    // A failed rewrite keeps the old log whole (the write is atomic); the entry alone is lost.
    (void)Files::writeAtomically(path, kept.empty() ? entry : kept + kSeparator + entry);
}

void Common::writeErrorResponseToFile(const nlohmann::json& reply) {
    if (!reply.is_object() && !reply.is_array()) return;
    writeErrorLogToFile(platform::Json::write(reply, kMaxEntryBytes));
}

void Common::writeToFileWithError(const platform::Error& error, const std::string& interfaceCode) {
    writeErrorLogToFile(platform::Json::write({{"tid", interfaceCode}, {"error", error.logText()}}));
}

std::string Common::readErrorLogFromFile() {
    std::lock_guard lock(logMutex());
    const std::string path = getLogFilePath();
    auto size = Files::exists(path) ? Files::size(path) : platform::Result<uint64_t>(uint64_t(0));
    if (!size.ok() || size.value() == 0) return {};
    if (size.value() > kMaxLogBytes) {
        // Past the cap (an older install's log, or a damaged one): cut to its newest entries first,
        // so that what is read, uploaded and later deleted is bounded.
        std::string kept = newestEntries(path, size.value(), kTrimmedLogBytes);
        (void)(kept.empty() ? Files::remove(path) : Files::writeAtomically(path, kept));
        if (!platform::Text::isValidUtf8(kept)) return {};
        return kept;
    }
    auto text = Files::readText(path, kMaxLogBytes);
    if (!text.ok() || !platform::Text::isValidUtf8(text.value())) return {};
    return text.value();
}

void Common::deleteErrorLogFile() {
    std::lock_guard lock(logMutex());
    (void)Files::remove(getLogFilePath()); // a log that stays is uploaded again, nothing is lost
}

void Common::deleteUploadedErrorLog(const std::string& uploaded) {
    if (uploaded.empty()) return;
    std::lock_guard lock(logMutex());
    std::string path = getLogFilePath();
    // The log stays within the cap (readErrorLogFromFile cut a longer one): read no more than that.
    const size_t limit = kMaxLogBytes + kMaxEntryBytes;
    auto text = Files::readText(path, limit);
    if (!text.ok() || text.value().size() == limit || text.value().compare(0, uploaded.size(), uploaded) != 0)
        return;
    std::string rest = text.value().substr(uploaded.size());
    if (rest.rfind(kSeparator, 0) == 0) rest.erase(0, std::char_traits<char>::length(kSeparator));
    if (rest.empty())
        (void)Files::remove(path); // a log that stays is uploaded again, nothing is lost
    else
        (void)Files::writeAtomically(path, rest); // on failure the whole log stays for the next upload
}

std::string Common::uncaughtExceptionRecord(const std::string& name, const std::string& reason,
                                            const std::vector<std::string>& callStackSymbols) {
    std::string symbols;
    for (const auto& line : callStackSymbols)
        symbols += line + "\r\n";
    std::string now =
        platform::Dates("yyyy-MM-dd HH:mm:ss", "zh_CN").stringFromDate(platform::RunLoop::main().now());
    return "<- " + now + " ->[ Uncaught Exception ]\r\nName: " + name + ", Reason: " + reason +
           "\r\n[ Fe Symbols Start ]\r\n" + symbols + "[ Fe Symbols End ]\r\n\r\n";
}

std::string Common::getNowDateStringWithFormat(const std::string& pattern) {
    return getDateStringFromDate(platform::RunLoop::main().now(), pattern);
}

std::string Common::getDateStringFromDate(platform::TimeInterval date, const std::string& pattern) {
    return platform::Dates::format(date, pattern);
}

} // namespace veltrox
