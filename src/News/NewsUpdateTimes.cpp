/*
 * Keeps the times of all channels in one stored dictionary, which of() reads for a single entry
 * and keep() writes back whole.
 */
#include "News/NewsUpdateTimes.h"

#include "Common/Util/DefaultsKeys.h"

#include "platform/foundation/UserDefaults.h"

namespace veltrox {

std::string NewsUpdateTimes::of(const std::string& columnId) {
    auto stored = platform::UserDefaults::standard().dictionaryForKey(DefaultsKey::newsUpdateTimes);
    if (!stored) return {};
    auto found = stored->find(columnId);
    // An entry that is not a string counts as no time.
    if (found == stored->end() || !found->second.string()) return {};
    return *found->second.string();
}

void NewsUpdateTimes::keep(const std::string& columnId, const std::string& updateTime) {
    // Sizes are in bytes: 64 is kept, 65 is not.
    if (updateTime.empty() || updateTime.size() > kLongestUpdateTime || columnId.size() > kLongestColumnId)
        return;
    auto& defaults = platform::UserDefaults::standard();
    // Starts from the stored entries so that the other channels keep their times.
    auto stored =
        defaults.dictionaryForKey(DefaultsKey::newsUpdateTimes).value_or(platform::PlistValue::Dictionary{});
    stored[columnId] = platform::PlistValue(updateTime);
    defaults.setObject(DefaultsKey::newsUpdateTimes, platform::PlistValue(std::move(stored)));
}

} // namespace veltrox
