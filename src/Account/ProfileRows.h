// The profile page's six rows under the head photo: nickname, birthday, sex, profession, place of
// residence and life stage, each with its title and the value the profile holds. The residence
// shows the name of the area code's region (a district its city's name before its own).
//
//     for (size_t row = 0; row < ProfileRows::kCount; ++row)
//         show(ProfileRows::title(row), ProfileRows::value(*profile, row));
#pragma once

#include "Model/UserInfo.h"

#include <cstddef>
#include <string>

namespace veltrox {

class ProfileRows {
public:
    ProfileRows() = delete;

    enum Row : size_t { kNickname, kBirthday, kSex, kCareer, kResidence, kStep, kCount };

    static const char* title(size_t row);
    // The value of row `row` for `info`; empty for a row past the last.
    static std::string value(const UserInfo& info, size_t row);
    // The value of the "现居地" row for an area code: empty for a code of another length than 2, 4
    // or 6, or one the region table does not hold.
    static std::string areaText(const std::string& areaCode);
};

} // namespace veltrox
