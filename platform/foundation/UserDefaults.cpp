#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace platform {

namespace {

std::string standardPath() {
    // The defaults file is named after the app: <bundle id>.plist.
    std::string name = Bundle::main().infoValue("CFBundleIdentifier").value_or("");
    auto child =
        Files::childPath(Sandbox::current().preferences(), (name.empty() ? "defaults" : name) + ".plist");
    return child.ok() ? child.value() : Sandbox::current().preferences() + "/defaults.plist";
}

// Moves an unreadable defaults file out of the way so the next synchronize() cannot destroy it.
void keepAside(const std::string& path, const std::string& reason) {
    auto aside = Files::moveAside(path);
    Log::warn("UserDefaults: " + reason + "; starting empty, " +
              (aside.ok() ? "kept the file as " + aside.value() : aside.error().description));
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

bool UserDefaults::isLarge(const std::string& key, const PlistValue& value) const {
    const auto* text = value.string();
    return text && text->size() > kLargeText && key.size() <= kLongestFileKey;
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
    if (Files::exists(m_path)) {
        auto stored = PropertyList::readFile(m_path);
        if (!stored.ok()) {
            keepAside(m_path, stored.error().description);
        } else if (auto* members = stored.value().dictionary()) {
            m_values = std::move(*members);
            m_listOnDisk = m_values;
        } else {
            keepAside(m_path, "UserDefaults: " + m_path + " does not hold a dictionary");
        }
    }
    loadLargeTextsLocked();
}

void UserDefaults::loadLargeTextsLocked() {
    const std::string folder = valuesFolderLocked();
    if (!Files::isDirectory(folder)) return;
    auto names = Files::list(folder);
    if (!names.ok()) {
        Log::warn("UserDefaults: " + names.error().description);
        return;
    }
    for (const std::string& name : names.value()) {
        const std::string path = folder + "/" + name;
        auto key = keyOfName(name);
        if (!key || key->size() > kLongestFileKey) continue; // not one of ours
        if (m_values.contains(*key)) {
            // Left behind when the text became small or went: the property list is newer.
            (void)Files::remove(path);
            continue;
        }
        auto text = Files::readText(path, kLargestValueFile + 1);
        if (!text.ok() || text.value().size() > kLargestValueFile) {
            Log::warn("UserDefaults: dropped the value file " + path +
                      (text.ok() ? std::string(": too long") : ": " + text.error().description));
            (void)Files::remove(path);
            continue;
        }
        m_filesOnDisk.emplace(*key, text.value());
        m_values.emplace(*key, std::move(text).value());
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
    for (const auto& [key, value] : m_values) {
        if (!isLarge(key, value)) {
            plan.small.emplace(key, value);
            continue;
        }
        // A large text is copied only when its file does not hold it already.
        const std::string& text = *value.string();
        auto onDisk = m_filesOnDisk.find(key);
        if (onDisk == m_filesOnDisk.end() || onDisk->second != text) plan.files.emplace_back(key, text);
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
    Writes plan;
    {
        std::lock_guard lock(m_mutex);
        plan = planWritesLocked();
    }
    std::optional<Error> failure;
    for (auto& [key, text] : plan.files) {
        auto made = Files::createDirectories(plan.folder);
        auto written =
            made.ok() ? Files::writeAtomically(plan.folder + "/" + hexName(key), text, 0600) : made;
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
        auto removed = Files::remove(plan.folder + "/" + hexName(key));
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
    auto written = PropertyList::writeFile(path, PlistValue(stored), 0600);
    if (written.ok()) return written;
    // One value the format cannot hold must not keep the others from the file: leave it out (and
    // say so), write the rest.
    const size_t count = stored.size();
    for (auto it = stored.begin(); it != stored.end();) {
        PlistValue::Dictionary alone{{it->first, it->second}};
        if (auto check = PropertyList::toXml(PlistValue(std::move(alone))); !check.ok()) {
            keepFirst(leftOut,
                      Error{check.error().domain, check.error().code,
                            "UserDefaults: left a value out of " + path + ": " + check.error().description});
            it = stored.erase(it);
        } else {
            ++it;
        }
    }
    if (stored.size() == count) return written;
    return PropertyList::writeFile(path, PlistValue(std::move(stored)), 0600);
}

} // namespace platform
