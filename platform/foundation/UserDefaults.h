// User defaults: the app's small typed settings, kept in one property list per app.
//
// The standard defaults live in <sandbox>/Library/Preferences/<bundle id>.plist, an XML property
// list readable by the owner only (0600), written atomically by synchronize(). Values are
// PlistValues (text, integer, real, boolean, date, data, array, dictionary); an absent key is
// distinct from any value, the empty text included.
//
// A text longer than kLargeText bytes (a stored server reply, say) is not kept in the property list:
// it has a file of its own in the folder beside it, "<bundle id>.values/<the key's bytes in hex>"
// (folder 0700, file 0600), so that storing a small value (a countdown's seconds) rewrites a small
// file and leaves the large ones alone. A key too long to name a file (over 120 bytes) gets the file
// "~<SHA-256 of the key in hex>", which holds the key's length in decimal, a line end, the key and
// the text. The reading methods see no difference.
//
// Guarantees:
// - Every method is thread-safe. synchronize() writes without holding the values' lock: readers
//   and setters on other threads (the main thread) never wait for the disk. Calls of synchronize()
//   run one after the other, each writing the values as they are when it begins, so that an older
//   state never lands after a newer one; each returns how its own writes went.
// - A file that cannot be read or parsed never stops the app: the defaults start empty and the
//   file is kept aside as "<name>.corrupt-<unix time>" for inspection.
// - Changes are kept in memory until synchronize(). WARNING: unlike the phone OS there is no
//   background flush; whatever must survive a restart is followed by synchronize().
// - One value never stops the others from being stored: a value the property list cannot hold (a
//   text with a NUL character, a value nested deeper than the reader takes) is left out of the file
//   and named in synchronize()'s error, and a date outside the property list's range (about 1933 to
//   2069, see PropertyList) is stored as its number of seconds since 1970, which dateForKey() reads
//   back as the date.
// - Nothing is written that the next start would not read back: the writer holds the reader's
//   limits. A value file takes at most kLargestValueFile bytes and all of them together
//   kLargestValueFiles, counted in the keys' order; the property list at most
//   PropertyList::kLargestFile, its largest values left out first. A value past a limit is not
//   stored (its earlier file goes); a file past one, a link or anything but a regular file found
//   there is set aside as damaged ("<name>.corrupt-<unix time>") and not read.
// - Temporaries of the files' writes that a killed process left are removed when they are loaded.
//
//     auto& defaults = UserDefaults::standard();
//     defaults.setString("SSID", ssid);
//     if (auto stored = defaults.synchronize(); !stored.ok())
//         Log::error("cannot store the settings: " + stored.error().description);
//     std::string account = defaults.stringForKey("userAccount").value_or("");
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PlistValue.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class UserDefaults {
public:
    // Texts longer than this are kept in files of their own.
    static constexpr size_t kLargeText = 4096;
    // Longest value file, and longest all of them together: what is longer is damage, or another
    // program's file.
    static constexpr size_t kLargestValueFile = 4 * 1024 * 1024;
    static constexpr size_t kLargestValueFiles = 16 * 1024 * 1024;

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
    // A date; a number reads as seconds since 1970 (how a date outside the file's range is stored).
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

    // Writes the values to the files (each atomically, mode 0600): the property list when one of
    // its values changed, a large text's file when that text changed. What the files hold already
    // is not written again (start-up synchronizes after every step; each write costs two disk
    // flushes). An error names the first write that failed; the others are made all the same.
    Result<void> synchronize();

    // The folder of the large texts: the defaults file's path without ".plist", plus ".values".
    std::string valuesFolder() const;

private:
    // What a synchronize() writes, taken from the values under their lock.
    struct Writes {
        std::string path;
        std::string folder;
        PlistValue::Dictionary small;                           // the property list's values
        std::vector<std::pair<std::string, std::string>> files; // large texts their files lack
        std::vector<std::string> gone;                          // files of keys that went
        std::vector<std::string> nowSmall;     // files of texts now small: removed once the list holds them
        std::map<std::string, size_t> refused; // large texts past a limit, by key: their hash
        std::optional<Error> leftOut;          // the first of them not refused before
    };

    void reload(std::string path);
    std::string valuesFolderLocked() const;
    bool isLarge(const std::string& key, const PlistValue& value) const;
    void loadLargeTextsLocked();
    // Needs both locks.
    Writes planWritesLocked() const;
    // Writes the small values to the property list at `path`; a value it cannot hold is left out and
    // named in `leftOut` (its first such error).
    static Result<void> writeList(const std::string& path, const PlistValue::Dictionary& small,
                                  std::optional<Error>& leftOut);
    const PlistValue* findLocked(const std::string& key) const;
    // A copy of the value at `key` when `accessor` finds it of the wanted type.
    template <typename T>
    std::optional<T> copyOf(const std::string& key, const T* (PlistValue::*accessor)() const) const;

    // Held by synchronize() across its writes, and by reload(); taken before m_mutex.
    std::mutex m_writeMutex;
    // Guards the values and the path; never held while a file is written.
    mutable std::mutex m_mutex;
    std::string m_path;
    PlistValue::Dictionary m_values;
    // Under m_writeMutex: what the property list holds (its values as they were in memory), when
    // known, and what each large text's file holds.
    std::optional<PlistValue::Dictionary> m_listOnDisk;
    std::map<std::string, std::string> m_filesOnDisk;
    // Under m_writeMutex: the large texts left out for a limit (their hashes), said once each.
    std::map<std::string, size_t> m_refused;
};

} // namespace platform
