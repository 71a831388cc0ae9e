#include "Common/Util/Common.h"

#include "Common/Util/FoundationBridge.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace veltrox {

namespace {

constexpr const char* kSeparator = "@@@@@@@@@@";
constexpr const char* kStampPattern = "[yyyy-MM-dd HH-mm-ss]";

std::string logFolder() { return bridge::documentsPath() + "/Log"; }

// One writer at a time: the reply handlers on the main thread, the hotspot probe's thread and a
// crashing thread may all write at once.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::string Common::getLogFilePath() { return logFolder() + "/Error.log"; }

void Common::writeErrorLogToFile(const std::string& text) {
    if (!bridge::isValidUtf8(text))
        return;
    std::lock_guard lock(logMutex());
    bridge::createDirectories(logFolder());
    std::string entry = getNowDateStringWithFormat(kStampPattern) + text;
    std::string path = getLogFilePath();
    if (bridge::fileExists(path))
        (void)bridge::appendToFile(path, kSeparator + entry);
    else
        (void)bridge::writeAtomically(path, entry);
}

void Common::writeErrorResponseToFile(const nlohmann::json& reply) {
    if (!reply.is_object() && !reply.is_array())
        return;
    writeErrorLogToFile(bridge::writeJson(reply));
}

void Common::writeToFileWithError(const platform::Error& error, const std::string& interfaceCode) {
    writeErrorLogToFile(bridge::writeJson({{"tid", interfaceCode}, {"error", error.description}}));
}

std::string Common::readErrorLogFromFile() {
    std::lock_guard lock(logMutex());
    auto text = bridge::readFile(getLogFilePath());
    if (!text.ok() || !bridge::isValidUtf8(text.value()))
        return {};
    return text.value();
}

void Common::deleteErrorLogFile() {
    std::lock_guard lock(logMutex());
    (void)bridge::removeItem(getLogFilePath());
}

void Common::deleteUploadedErrorLog(const std::string& uploaded) {
    if (uploaded.empty())
        return;
    std::lock_guard lock(logMutex());
    std::string path = getLogFilePath();
    auto text = bridge::readFile(path);
    if (!text.ok() || text.value().compare(0, uploaded.size(), uploaded) != 0)
        return;
    std::string rest = text.value().substr(uploaded.size());
    if (rest.rfind(kSeparator, 0) == 0)
        rest.erase(0, std::char_traits<char>::length(kSeparator));
    if (rest.empty())
        (void)bridge::removeItem(path);
    else
        (void)bridge::writeAtomically(path, rest);
}

std::string Common::uncaughtExceptionRecord(const std::string& name, const std::string& reason,
                                            const std::vector<std::string>& callStackSymbols) {
    std::string symbols;
    for (const auto& line : callStackSymbols)
        symbols += line + "\r\n";
    return "<- " + getNowDateStringWithFormat("yyyy-MM-dd HH:mm:ss") + " ->[ Uncaught Exception ]\r\nName: " +
           name + ", Reason: " + reason + "\r\n[ Fe Symbols Start ]\r\n" + symbols + "[ Fe Symbols End ]\r\n\r\n";
}

std::string Common::getNowDateStringWithFormat(const std::string& pattern) {
    return getDateStringFromDate(bridge::now(), pattern);
}

std::string Common::getDateStringFromDate(platform::TimeInterval date, const std::string& pattern) {
    return bridge::formatDate(date, pattern);
}

} // namespace veltrox
