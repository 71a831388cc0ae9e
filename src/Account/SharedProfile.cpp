/*
 * Changes one profile object in place and then publishes that same object, so whoever already
 * holds it sees the change too.
 */
#include "Account/SharedProfile.h"

#include "Common/Util/AppState.h"
#include "Model/UserInfo.h"

namespace veltrox {

void SharedProfile::apply(std::shared_ptr<UserInfo> profile, const std::function<void(UserInfo&)>& change) {
    auto app = AppState::shared();
    if (!profile && app) profile = app->userInfo;
    if (!profile) return;
    change(*profile);
    if (app) app->userInfo = std::move(profile);
}

} // namespace veltrox
