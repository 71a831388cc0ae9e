// The profile every screen shows (the delegate's `userInfo`). A change the server accepted is
// applied here whether or not the screen that asked for it is still shown: only the drawing of a
// gone screen is skipped.
//
//     SharedProfile::apply(userInfo, [nickname](UserInfo& info) { info.nickname = nickname; });
#pragma once

#include <functional>
#include <memory>

namespace veltrox {

struct UserInfo;

class SharedProfile {
public:
    SharedProfile() = delete;
    // Applies `change` to `profile` (the asking screen's instance; the shared one when null) and
    // makes it the shared profile. Nothing when there is no profile at all.
    static void apply(std::shared_ptr<UserInfo> profile, const std::function<void(UserInfo&)>& change);
};

} // namespace veltrox
