/*
 * Turns a row number into its title, from a fixed table, and its value, from the profile, with the
 * residence's area code first looked up through SQLiteUtil.
 */
#include "Account/ProfileRows.h"

#include "Common/Util/SQLiteUtil.h"

#include <array>
#include <optional>

namespace veltrox {

namespace {

// Follows the order of the Row enum, which indexes it; a title left out would leave a null pointer
// at the end.
constexpr std::array<const char*, ProfileRows::kCount> kTitles{"昵称", "生日",   "性别",
                                                               "职业", "现居地", "人生阶段"};

std::optional<CityInfo> city(const std::string& id) {
    auto rows = SQLiteUtil::sharedInstance().getCity(id);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

} // namespace

const char* ProfileRows::title(size_t row) {
    return row < kTitles.size() ? kTitles[row] : "";
}

std::string ProfileRows::value(const UserInfo& info, size_t row) {
    switch (row) {
    case kNickname:
        return info.nickname;
    case kBirthday:
        return info.birthday;
    case kSex:
        return info.sex;
    case kCareer:
        return info.career;
    case kResidence:
        return areaText(info.areaCode);
    case kStep:
        return info.step;
    default:
        return {};
    }
}

std::string ProfileRows::areaText(const std::string& areaCode) {
    const size_t length = areaCode.size();
    if (areaCode.empty() || (length != 2 && length != 4 && length != 6)) return {};
    auto db = SQLiteUtil::use();
    if (!db) return {};
    std::string text;
    if (auto own = city(areaCode)) {
        text = own->showName;
        // Six characters put the parent's name in front; if the parent is not found, the region's
        // own name stands alone. Codes of two or four show just their own name.
        if (length == 6)
            if (auto parent = city(own->parentId)) text = parent->showName + own->showName;
    }
    return text;
}

} // namespace veltrox
