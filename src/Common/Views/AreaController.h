// The area picker: province, city and district buttons, each opening its level list, and a save
// that hands the deepest chosen region id to the delegate. With `status` kHandOverOnly the code goes
// to the delegate only; with kSaveToProfile the user profile is saved on the server first and the
// delegate hears of the code once the server answered "success". The picker leaves at once either way: a late
// reply touches only the overlay and the delegate, whichever of them still exists.
#pragma once

#include "Common/Views/AreaDelegate.h"
#include "Common/Views/PushedScreen.h"
#include "Common/Views/SelectAreaDelegate.h"
#include "Model/CityInfo.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace veltrox {

class AreaController : public PushedScreen, public SelectAreaDelegate {
public:
    // The profile save and the cancel of pending requests, as the user service offers them.
    struct ProfileService {
        std::function<void(const nlohmann::json& params, std::function<void(const nlohmann::json&)> success,
                           std::function<void(const platform::Error&)> failed)>
            updateUserInfo;
        std::function<void()> cancelRequst;
        // Applies an accepted area code to the shared profile when no delegate is left to.
        std::function<void(const std::string& areaCode)> applyToProfile;
    };
    static void setProfileService(ProfileService service);

    static std::shared_ptr<AreaController> create();

    // What the save does with the code, as the opener sets `status`.
    static constexpr int64_t kSaveToProfile = 0; // the profile page: saved on the server, then handed over
    static constexpr int64_t kHandOverOnly = 1;  // the address form: it sends the code with the address

    // Inputs
    std::string areaCode;
    int64_t status = kSaveToProfile;
    std::weak_ptr<AreaDelegate> delegate;

protected:
    AreaController() = default;
    void viewDidLoad() override;

private:
    // Between tests no profile service; setProfileService registers it with platform::ProcessState.
    static void resetForTesting() { setProfileService({}); }
    // Cancels the pending profile requests and leaves.
    void doBack() override;
    void doSave();
    void saveProvince(const CityInfo& row) override;
    void saveCity(const CityInfo& row) override;
    void saveDistrictInfo(const CityInfo& row) override;

    bool shouldPerformSegueWithIdentifier_sender(const std::string& identifier,
                                                 const std::any& sender) override;
    void prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any& sender) override;

    void buildViews();
    void fillFromAreaCode();
    static void setTitle(const std::weak_ptr<platform::Button>& button, const std::string& text);
    static std::optional<CityInfo> row(const std::string& id);

    std::optional<CityInfo> provinceInfo, cityInfo, districtInfo;
    std::weak_ptr<platform::Button> province, city, district; // "province", "city", "district"
    std::weak_ptr<platform::LayoutConstraint> line01H, line02H, line03H, line04H;
};

} // namespace veltrox
