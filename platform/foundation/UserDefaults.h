// User defaults: the app's small typed settings, kept in one property list per app.
//
// The standard defaults live in <sandbox>/Library/Preferences/<bundle id>.plist, an XML property
// list readable by the owner only (0600), written atomically by synchronize(). Values are
// PlistValues (text, integer, real, boolean, date, data, array, dictionary); an absent key is
// distinct from any value, the empty text included.
//
// Guarantees:
// - Every method is thread-safe.
// - A file that cannot be read or parsed never stops the app: the defaults start empty and the
//   file is kept aside as "<name>.corrupt-<unix time>" for inspection.
// - Changes are kept in memory until synchronize(). WARNING: unlike the phone OS there is no
//   background flush; whatever must survive a restart is followed by synchronize().
//
//     auto& defaults = UserDefaults::standard();
//     defaults.setString("SSID", ssid);
//     if (auto stored = defaults.synchronize(); !stored.ok())
//         Log::error("cannot store the settings: " + stored.error().description);
//     std::string account = defaults.stringForKey("userAccount").value_or("");
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PlistValue.h"

#include <mutex>
#include <optional>
#include <string>

namespace platform {

class UserDefaults {
public:
    // Loads the defaults stored at `path` (nothing there: empty).
    explicit UserDefaults(std::string path);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static UserDefaults& standard();
    // Points the standard defaults at the current sandbox and bundle and reloads them from disk,
    // dropping unsynchronized changes. Tests call this after choosing a sandbox.
    static void resetForTesting();

    std::string path() const;

    std::optional<PlistValue> objectForKey(const std::string& key) const;
    // Text; a number gives its decimal text. nullopt when absent or of another type.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Booleans; numbers are true when not 0; texts "YES"/"true" (any case) are true, other texts
    // read as their integer value. Absent: false.
    bool boolForKey(const std::string& key) const;
    // Numbers (reals truncated), booleans as 0/1, texts read as numbers. Absent: 0.
    int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    std::optional<TimeInterval> dateForKey(const std::string& key) const;
    std::optional<PlistValue::Data> dataForKey(const std::string& key) const;
    std::optional<PlistValue::Array> arrayForKey(const std::string& key) const;
    std::optional<PlistValue::Dictionary> dictionaryForKey(const std::string& key) const;
    PlistValue::Dictionary dictionaryRepresentation() const;
    // Grows with every change of any value (set, remove, reload) of any defaults object and never
    // repeats: whoever keeps something worked out from a value compares this instead of the value.
    static uint64_t changeCount();

    void setObject(const std::string& key, PlistValue value);
    void setString(const std::string& key, std::string value) {
        setObject(key, PlistValue(std::move(value)));
    }
    void setBool(const std::string& key, bool value) { setObject(key, PlistValue(value)); }
    void setInteger(const std::string& key, int64_t value) { setObject(key, PlistValue(value)); }
    void setDouble(const std::string& key, double value) { setObject(key, PlistValue(value)); }
    void setDate(const std::string& key, TimeInterval value) { setObject(key, PlistValue::Date{value}); }
    void removeObject(const std::string& key);

    // Writes every value to the file (atomically, mode 0600). When the values are those this
    // object last read from or wrote to the file, there is nothing to write and the file is left
    // alone (start-up synchronizes after every step; each write costs two disk flushes).
    Result<void> synchronize();

private:
    void reload(std::string path);
    const PlistValue* findLocked(const std::string& key) const;
    // A copy of the value at `key` when `accessor` finds it of the wanted type.
    template <typename T>
    std::optional<T> copyOf(const std::string& key, const T* (PlistValue::*accessor)() const) const;

    mutable std::mutex m_mutex;
    std::string m_path;
    PlistValue::Dictionary m_values;
    std::optional<PlistValue::Dictionary> m_onDisk; // what the file holds, when known
};

} // namespace platform
