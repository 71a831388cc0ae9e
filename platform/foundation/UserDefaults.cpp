#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <glib.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace platform {

namespace {

std::string standardPath() {
    // The defaults file is named after the app: <bundle id>.plist.
    std::string name = Bundle::main().infoValue("CFBundleIdentifier").value_or("");
    auto child =
        Files::childPath(Sandbox::current().preferences(), (name.empty() ? "defaults" : name) + ".plist");
    return child.ok() ? child.value() : Sandbox::current().preferences() + "/defaults.plist";
}

// File names of the large texts: the key's bytes in hex (any key, no name that leaves the folder).
std::string hexName(const std::string& key) {
    static const char digits[] = "0123456789abcdef";
    std::string name;
    name.reserve(key.size() * 2);
    for (unsigned char c : key) {
        name += digits[c >> 4];
        name += digits[c & 15];
    }
    return name;
}

std::optional<std::string> keyOfName(const std::string& name) {
    if (name.empty() || name.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string key;
    for (size_t i = 0; i < name.size(); i += 2) {
        int high = digit(name[i]), low = digit(name[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key += static_cast<char>(high * 16 + low);
    }
    return key;
}

// Keys up to this long can name a file (two hex digits a byte, within a file name's 255 bytes).
constexpr size_t kLongestFileKey = 120;
// A longer key's file is named by this mark and the key's SHA-256 in hex.
constexpr char kHashMark = '~';
constexpr size_t kHashDigits = 64;

std::string sha256Hex(const std::string& key) {
    gchar* sum = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(key.data()),
                                             key.size());
    std::string hex(sum);
    g_free(sum);
    return hex;
}

bool isHashName(const std::string& name) {
    return name.size() == 1 + kHashDigits && name[0] == kHashMark &&
           name.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
}

// The name of the key's value file.
std::string fileName(const std::string& key) {
    return key.size() <= kLongestFileKey ? hexName(key) : kHashMark + sha256Hex(key);
}

// The start of a file named by its key's hash: the key's length, a line end and the key.
std::string hashedHeader(const std::string& key) {
    return key.size() <= kLongestFileKey ? std::string() : std::to_string(key.size()) + "\n" + key;
}

// The key and text of a file named by its key's hash (its content), when it is well made.
std::optional<std::pair<std::string, std::string>> readHashed(const std::string& name,
                                                              const std::string& content) {
    const size_t line = content.find('\n');
    if (line == 0 || line > 20 || content.find_first_not_of("0123456789") < line) return std::nullopt;
    const uint64_t length = std::strtoull(content.c_str(), nullptr, 10);
    if (length <= kLongestFileKey || length > content.size() - line - 1) return std::nullopt;
    std::string key = content.substr(line + 1, length);
    if (kHashMark + sha256Hex(key) != name) return std::nullopt;
    return std::pair{std::move(key), content.substr(line + 1 + length)};
}

// The first bytes of a key, for a message.
std::string shownKey(const std::string& key) {
    return key.size() <= 64 ? key : key.substr(0, 64) + "…";
}

// The value as the property list can hold it: dates outside its range become their seconds since
// 1970 (however deep).
PlistValue storable(const PlistValue& value) {
    if (const auto* date = value.date(); date && !PropertyList::holdsDate(date->secondsSince1970))
        return PlistValue(date->secondsSince1970);
    if (const auto* items = value.array()) {
        PlistValue::Array copy;
        copy.reserve(items->size());
        for (const auto& item : *items)
            copy.push_back(storable(item));
        return PlistValue(std::move(copy));
    }
    if (const auto* members = value.dictionary()) {
        PlistValue::Dictionary copy;
        for (const auto& [key, member] : *members)
            copy.emplace(key, storable(member));
        return PlistValue(std::move(copy));
    }
    return value;
}

void keepFirst(std::optional<Error>& first, const Error& error) {
    if (!first) first = error;
}

} // namespace

UserDefaults::UserDefaults(std::string path) {
    reload(std::move(path));
}

std::string UserDefaults::path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

namespace {
std::atomic<uint64_t> g_changes{0};
} // namespace

uint64_t UserDefaults::changeCount() {
    return g_changes.load(std::memory_order_acquire);
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults* defaults = new UserDefaults(standardPath());
    return *defaults;
}

void UserDefaults::resetForTesting() {
    standard().reload(standardPath());
}

std::string UserDefaults::valuesFolder() const {
    std::lock_guard lock(m_mutex);
    return valuesFolderLocked();
}

std::string UserDefaults::valuesFolderLocked() const {
    std::string base = m_path;
    if (base.ends_with(".plist")) base.resize(base.size() - 6);
    return base + ".values";
}

bool UserDefaults::isLarge(const std::string&, const PlistValue& value) const {
    const auto* text = value.string();
    return text && text->size() > kLargeText;
}

void UserDefaults::reload(std::string path) {
    // After a synchronize under way: what it wrote is read back, and it learns nothing stale.
    std::lock_guard writing(m_writeMutex);
    std::lock_guard lock(m_mutex);
    g_changes.fetch_add(1, std::memory_order_acq_rel);
    m_path = std::move(path);
    m_values.clear();
    m_listOnDisk.reset();
    m_filesOnDisk.clear();
    m_refused.clear();
    if (const size_t slash = m_path.rfind('/'); slash != std::string::npos)
        Files::removeStaleTemporaries(m_path.substr(0, slash), m_path.substr(slash + 1));
    if (Files::exists(m_path)) {
        // A file that cannot be read as defaults is set aside, so the next synchronize() cannot
        // destroy it.
        auto stored = PropertyList::readFile(m_path);
        if (!stored.ok()) {
            (void)Files::setAside(m_path, "UserDefaults: " + stored.error().description + "; starting empty");
        } else if (auto* members = stored.value().dictionary()) {
            m_values = std::move(*members);
            m_listOnDisk = m_values;
        } else {
            (void)Files::setAside(m_path,
                                  "UserDefaults: " + m_path + " does not hold a dictionary; starting empty");
        }
    }
    loadLargeTextsLocked();
}

void UserDefaults::loadLargeTextsLocked() {
    const std::string folder = valuesFolderLocked();
    if (!Files::isDirectory(folder)) return;
    Files::removeStaleTemporaries(folder);
    auto names = Files::list(folder);
    if (!names.ok()) {
        Log::warn("UserDefaults: " + names.error().description);
        return;
    }
    // In the names' order, as synchronize() counts them against the total.
    size_t left = kLargestValueFiles;
    for (const std::string& name : names.value()) {
        const std::string path = folder + "/" + name;
        auto key = keyOfName(name);
        const bool hashed = !key && isHashName(name);
        if (!hashed && (!key || key->size() > kLongestFileKey)) continue; // not one of ours
        if (key && m_values.contains(*key)) {
            // Left behind when the text became small or went: the property list is newer.
            (void)Files::remove(path);
            continue;
        }
        auto content = Files::readWhole(path, std::min(kLargestValueFile, left));
        std::optional<std::pair<std::string, std::string>> found;
        const bool read = content.ok();
        if (read)
            found = hashed ? readHashed(name, content.value())
                           : std::pair{*key, std::string(std::move(content).value())};
        if (!found) {
            if (read || Files::isDamage(content.error())) {
                // Damage is kept for inspection, as a property list that cannot be read is.
                (void)Files::setAside(path, "UserDefaults: set aside the value file " + path + ": " +
                                                (read ? "not well made" : content.error().description));
            } else {
                Log::warn("UserDefaults: dropped the value file " + path + ": " +
                          content.error().description);
                (void)Files::remove(path);
            }
            continue;
        }
        auto& [foundKey, text] = *found;
        if (hashed && m_values.contains(foundKey)) {
            (void)Files::remove(path);
            continue;
        }
        left -= hashedHeader(foundKey).size() + text.size();
        m_filesOnDisk.emplace(foundKey, text);
        m_values.emplace(foundKey, std::move(text));
    }
}

const PlistValue* UserDefaults::findLocked(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<PlistValue> UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    if (const auto* value = findLocked(key)) return *value;
    return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    if (!value) return std::nullopt;
    if (const auto* text = value->string()) return *text;
    if (const auto* integer = value->integer()) return std::to_string(*integer);
    if (const auto* real = value->real()) return Text::format("%.17g", *real);
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    if (!value) return false;
    if (const auto* flag = value->boolean()) return *flag;
    if (auto number = value->number()) return *number != 0;
    if (const auto* text = value->string()) {
        std::string word = Text::trimWhitespaceAndNewlines(*text);
        if (strcasecmp(word.c_str(), "yes") == 0 || strcasecmp(word.c_str(), "true") == 0) return true;
        return Text::longLongValue(word) != 0;
    }
    return false;
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    if (!value) return 0;
    if (const auto* integer = value->integer()) return *integer;
    if (const auto* real = value->real()) {
        if (!(std::fabs(*real) < 9.2e18)) return 0; // NaN or out of range
        return static_cast<int64_t>(*real);
    }
    if (const auto* flag = value->boolean()) return *flag ? 1 : 0;
    if (const auto* text = value->string()) return Text::longLongValue(*text);
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    if (!value) return 0;
    if (auto number = value->number()) return *number;
    if (const auto* flag = value->boolean()) return *flag ? 1 : 0;
    if (const auto* text = value->string()) return Text::doubleValue(*text);
    return 0;
}

template <typename T>
std::optional<T> UserDefaults::copyOf(const std::string& key,
                                      const T* (PlistValue::*accessor)() const) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    const T* typed = value ? (value->*accessor)() : nullptr;
    if (typed) return *typed;
    return std::nullopt;
}

std::optional<TimeInterval> UserDefaults::dateForKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const auto* value = findLocked(key);
    if (!value) return std::nullopt;
    if (const auto* date = value->date()) return date->secondsSince1970;
    return value->number();
}

std::optional<PlistValue::Data> UserDefaults::dataForKey(const std::string& key) const {
    return copyOf(key, &PlistValue::data);
}

std::optional<PlistValue::Array> UserDefaults::arrayForKey(const std::string& key) const {
    return copyOf<PlistValue::Array>(key, &PlistValue::array);
}

std::optional<PlistValue::Dictionary> UserDefaults::dictionaryForKey(const std::string& key) const {
    return copyOf<PlistValue::Dictionary>(key, &PlistValue::dictionary);
}

PlistValue::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(m_mutex);
    return m_values;
}

void UserDefaults::setObject(const std::string& key, PlistValue value) {
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(key, std::move(value));
    g_changes.fetch_add(1, std::memory_order_acq_rel);
}

void UserDefaults::removeObject(const std::string& key) {
    std::lock_guard lock(m_mutex);
    m_values.erase(key);
    g_changes.fetch_add(1, std::memory_order_acq_rel);
}

UserDefaults::Writes UserDefaults::planWritesLocked() const {
    Writes plan;
    plan.path = m_path;
    plan.folder = valuesFolderLocked();
    std::vector<std::pair<std::string, const std::string*>> large; // file name, key
    for (const auto& [key, value] : m_values) {
        if (isLarge(key, value))
            large.emplace_back(fileName(key), &key);
        else
            plan.small.emplace(key, value);
    }
    // Counted against the total in the files' order, as a start reads them: a text past a limit is
    // not stored (the next start would set its file aside) and its earlier file goes.
    std::sort(large.begin(), large.end());
    size_t left = kLargestValueFiles;
    for (const auto& [name, key] : large) {
        const std::string& text = *m_values.at(*key).string();
        const size_t bytes = hashedHeader(*key).size() + text.size();
        auto onDisk = m_filesOnDisk.find(*key);
        if (bytes > std::min(kLargestValueFile, left)) {
            const size_t hash = std::hash<std::string>{}(text);
            plan.refused.emplace(*key, hash);
            auto before = m_refused.find(*key);
            if (!plan.leftOut && (before == m_refused.end() || before->second != hash))
                plan.leftOut = Error{"UserDefaults", EFBIG,
                                     "UserDefaults: left out the text of \"" + shownKey(*key) + "\": its " +
                                         std::to_string(bytes) + " bytes pass the value files' limits"};
            if (onDisk != m_filesOnDisk.end()) plan.gone.push_back(*key);
            continue;
        }
        left -= bytes;
        // A large text is copied only when its file does not hold it already.
        if (onDisk == m_filesOnDisk.end() || onDisk->second != text) plan.files.emplace_back(*key, text);
    }
    // Files of texts that went or became small; a small one only once the list holds it.
    for (const auto& [key, text] : m_filesOnDisk) {
        auto now = m_values.find(key);
        if (now == m_values.end())
            plan.gone.push_back(key);
        else if (!isLarge(now->first, now->second))
            plan.nowSmall.push_back(key);
    }
    return plan;
}

Result<void> UserDefaults::synchronize() {
    // One synchronize at a time, each writing the values as they are when it begins, so that an
    // older state never lands after a newer one. The values' lock is held only while they are
    // copied: readers and setters never wait for the disk.
    std::lock_guard writing(m_writeMutex);
    // The folder checked now, at every synchronize: one swapped for a link since the last is set
    // aside and made anew (Files::createDirectories), nothing is written through it, and what the
    // files held is written again in the new one.
    const std::string list = path();
    if (const size_t slash = list.rfind('/'); slash != std::string::npos)
        (void)Files::createDirectories(list.substr(0, slash));
    if (!Files::exists(list)) m_listOnDisk.reset();
    if (!Files::isDirectory(valuesFolder())) m_filesOnDisk.clear();
    Writes plan;
    {
        std::lock_guard lock(m_mutex);
        plan = planWritesLocked();
    }
    std::optional<Error> failure = plan.leftOut;
    m_refused = std::move(plan.refused);
    for (auto& [key, text] : plan.files) {
        auto made = Files::createDirectories(plan.folder);
        auto written = made.ok() ? Files::writeAtomically(plan.folder + "/" + fileName(key),
                                                          hashedHeader(key) + text, 0600)
                                 : made;
        if (!written.ok()) {
            keepFirst(failure, written.error()); // the file holds what it held
            continue;
        }
        m_filesOnDisk.insert_or_assign(key, std::move(text));
    }
    bool listWritten = m_listOnDisk && *m_listOnDisk == plan.small;
    if (!listWritten) {
        auto written = writeList(plan.path, plan.small, failure);
        listWritten = written.ok();
        if (listWritten)
            m_listOnDisk = std::move(plan.small);
        else
            keepFirst(failure, written.error());
    }
    if (listWritten) plan.gone.insert(plan.gone.end(), plan.nowSmall.begin(), plan.nowSmall.end());
    for (const std::string& key : plan.gone) {
        auto removed = Files::remove(plan.folder + "/" + fileName(key));
        if (!removed.ok() && removed.error().code != ENOENT) {
            keepFirst(failure, removed.error());
            continue;
        }
        m_filesOnDisk.erase(key);
    }
    if (failure) return *failure;
    return {};
}

Result<void> UserDefaults::writeList(const std::string& path, const PlistValue::Dictionary& small,
                                     std::optional<Error>& leftOut) {
    PlistValue::Dictionary stored;
    for (const auto& [key, value] : small)
        stored.emplace(key, storable(value));
    auto xml = PropertyList::toXml(PlistValue(stored));
    // One value the format or the reader cannot take must not keep the others from the file: leave
    // it out (and say so), write the rest.
    auto leave = [&](PlistValue::Dictionary::iterator it, const std::string& reason) {
        keepFirst(leftOut, Error{"PropertyList", 0,
                                 "UserDefaults: left the value of \"" + shownKey(it->first) + "\" out of " +
                                     path + ": " + reason});
        return stored.erase(it);
    };
    // What a value alone takes in the file (its share of the whole, the frame aside), or its error.
    auto alone = [](const std::string& key, const PlistValue& value) {
        return PropertyList::toXml(PlistValue(PlistValue::Dictionary{{key, value}}));
    };
    if (!xml.ok()) {
        for (auto it = stored.begin(); it != stored.end();) {
            auto check = alone(it->first, it->second);
            it = check.ok() ? std::next(it) : leave(it, check.error().description);
        }
        xml = PropertyList::toXml(PlistValue(stored));
        if (!xml.ok()) return xml.error();
    }
    // A list longer than the reader takes would be set aside whole at the next start: its largest
    // values leave until the rest fit.
    while (xml.value().size() > PropertyList::kLargestFile) {
        const size_t frame = PropertyList::toXml(PlistValue(PlistValue::Dictionary{})).valueOr("").size();
        std::vector<std::pair<size_t, std::string>> sizes;
        for (const auto& [key, value] : stored)
            sizes.emplace_back(std::max(alone(key, value).valueOr("").size(), frame) - frame, key);
        std::sort(sizes.rbegin(), sizes.rend());
        size_t total = xml.value().size();
        for (const auto& [bytes, key] : sizes) {
            if (total <= PropertyList::kLargestFile) break;
            total -= std::min(bytes, total);
            leave(stored.find(key), "the list would pass the " + std::to_string(PropertyList::kLargestFile) +
                                        " bytes a start reads");
        }
        xml = PropertyList::toXml(PlistValue(stored));
        if (!xml.ok()) return xml.error();
    }
    return Files::writeAtomically(path, xml.value(), 0600);
}

} // namespace platform
