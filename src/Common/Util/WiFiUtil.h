// App-wide helpers: the toast, the user's online seconds of the current day ("user.plist"), the
// size and clearing of the caches folder, the bundle's "configure" choice lists and small rules.
//
// The daily count lives in Documents/user.plist as {"wifi": {"day": "YYYYMMdd", "time": "%d"}}.
// A record of another day counts as nothing for today: every change made on a new day (after
// midnight, or with the clock set back) starts a fresh record of today. The file is rewritten
// atomically on every change. A file that is a link, a FIFO, longer than a property list may be or
// no dictionary is set aside as "user.plist.corrupt-<time>" when read, and the record starts afresh.
//
//     WiFiUtil::plusWiFiTimeForDay();                 // once a second during a grant
//     auto today = WiFiUtil::getWiFiTime();           // {"day", "time"} or nothing
#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace veltrox {

class WiFiUtil {
public:
    WiFiUtil() = delete;

    // The toast: `text` in white on a black box near the bottom of the key window (or with its top
    // edge at `y`), fading out over 2.5 seconds and then removed. Toasts do not queue; each call
    // shows its own box. Main thread; without a key window nothing is shown.
    static void showMessage(const std::string& text);
    static void showMessage_withY(const std::string& text, double y);

    // The "wifi" record of user.plist, or nothing when the file or the record is missing (or the file
    // was set aside).
    static std::optional<platform::PlistValue::Dictionary> getWiFiTime();
    // Adds one second, or `seconds`, to today's count; sets today's count to `seconds`.
    static void plusWiFiTimeForDay();
    static void plusWiFiTimeForTimes(int32_t seconds);
    static void setPlusWiFiTimeForDay(int32_t seconds);

    // Byte size of a file; 0 when there is none.
    static uint64_t fileSizeAtPath(const std::string& path);
    // Megabytes of everything below a folder; 0 when it is missing or empty.
    static float folderSizeAtPath(const std::string& path);
    static float sumCaches();
    // Removes everything in the caches folder (the folder stays); failures are ignored.
    static void delCaches();

    // The value of `key` in the bundle's "configure" property list, read afresh on every call.
    static std::optional<platform::PlistValue> getPlistDataForKey(const std::string& key);
    // Every password passes; the forms check lengths and characters themselves.
    static bool isOkPWD(const std::string& password) { return (void)password, true; }
    // The label of a news flag ("1" "专题" ... "8" "视频"), nothing for other values.
    static std::optional<std::string> getNewsFlg(const std::string& flag);

private:
    static void showToast(const std::string& text, std::optional<double> y);
    enum class Change { Add, Set };
    static void changeToday(Change change, int64_t seconds);
};

} // namespace veltrox
