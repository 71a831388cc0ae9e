#include "Account/SharedProfile.h"

#include "Model/UserInfo.h"
#include "app/AppDelegate.h"

namespace veltrox {

void SharedProfile::apply(std::shared_ptr<UserInfo> profile, const std::function<void(UserInfo&)>& change) {
    auto app = AppDelegate::shared();
    if (!profile && app) profile = app->userInfo;
    if (!profile) return;
    change(*profile);
    if (app) app->userInfo = std::move(profile);
}

} // namespace veltrox
