#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <atomic>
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

void UserDefaults::reload(std::string path) {
    std::lock_guard lock(m_mutex);
    g_changes.fetch_add(1, std::memory_order_acq_rel);
    m_path = std::move(path);
    m_values.clear();
    m_onDisk.reset();
    if (!Files::exists(m_path)) return;
    auto stored = PropertyList::readFile(m_path);
    if (!stored.ok()) {
        keepAside(m_path, stored.error().description);
        return;
    }
    if (auto* members = stored.value().dictionary()) {
        m_values = std::move(*members);
        m_onDisk = m_values;
        return;
    }
    keepAside(m_path, "UserDefaults: " + m_path + " does not hold a dictionary");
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
    auto date = copyOf(key, &PlistValue::date);
    return date ? std::optional(date->secondsSince1970) : std::nullopt;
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

Result<void> UserDefaults::synchronize() {
    // Held across the write so that concurrent synchronize() calls land in order.
    std::lock_guard lock(m_mutex);
    if (m_onDisk && *m_onDisk == m_values) return {};
    auto written = PropertyList::writeFile(m_path, PlistValue(m_values), 0600);
    if (written.ok()) m_onDisk = m_values;
    return written;
}

} // namespace platform
