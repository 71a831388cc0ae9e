/*
 * Keeps the list of searched keywords in memory and writes it back to the user defaults after each
 * change. stored() loads a copy, and the changing methods work on that copy before saving it
 * whole.
 */
#include "News/SearchHistory.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Views/ScreenKit.h"
#include "News/SearchKeyRule.h"

#include "platform/foundation/UserDefaults.h"

#include <cstddef>

namespace veltrox {

namespace {

constexpr const char* kHistoryKey = DefaultsKey::searchHistory;
constexpr double kGap = 15; // between the history and the hot news

void write(const std::vector<std::string>& keys) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(kHistoryKey, platform::PlistValue::Array(keys.begin(), keys.end()));
    Defaults::store();
}

} // namespace

SearchHistory SearchHistory::stored() {
    SearchHistory history;
    // A missing key gives an empty history, and entries that are not strings are skipped.
    if (auto stored = platform::UserDefaults::standard().arrayForKey(kHistoryKey))
        for (const auto& value : *stored)
            if (const std::string* text = value.string()) history.m_keys.push_back(*text);
    return history;
}

void SearchHistory::fileStored(const std::string& keyword) {
    stored().file(keyword);
}

void SearchHistory::file(const std::string& keyword) {
    // The old list is moved out and replaced by the result in the same statement, so m_keys is
    // whole again before store().
    m_keys = SearchKeyRule::historyWith(std::move(m_keys), keyword);
    store();
}

void SearchHistory::removeAt(size_t index) {
    if (index >= m_keys.size()) return;
    m_keys.erase(m_keys.begin() + std::ptrdiff_t(index));
    store();
}

void SearchHistory::clear() {
    m_keys.clear();
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObject(kHistoryKey);
    Defaults::store();
}

void SearchHistory::store() const {
    write(m_keys);
}

SearchHistory::ListHeight SearchHistory::listHeight(size_t keys, size_t hotItems, double screenHeight) {
    if (keys == 0) return {};
    double wanted = kRowHeight * double(keys + 1);
    double room = screenHeight - kGap - kRowHeight * double(hotItems + 1) - ScreenKit::kNavigationBar;
    // Both sides count one row more than their entries: three keywords want four rows, and two hot
    // items take three from the room. An exact fit still counts as fitting; otherwise the height
    // is the room less 8 and the flag is true.
    if (room >= wanted) return {wanted, false};
    return {room - 8, true};
}

} // namespace veltrox
