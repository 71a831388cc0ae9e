/*
 * Lets the user pick a province, city and district and saves the code of the deepest level chosen.
 * The three optional infos are the shared state: fillFromAreaCode loads them from areaCode when
 * the view loads, prepareForSegue_sender passes them to the selection list, and the save methods
 * for each level replace them and clear what lies below. doSave then gives the code to the
 * delegate, either directly or after the profile service has accepted it. areaCode must therefore
 * be set before the view loads, and the service before a save that goes through it.
 */
#include "Common/Views/AreaController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"
#include "Common/Views/SelectAreaController.h"

#include "platform/foundation/ProcessState.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"

#include <array>

namespace veltrox {

namespace {

constexpr const char* kBlanks = "    ";
// These prompts serve twice: as the button titles of levels not yet chosen, and, for province and
// city, as the toast shown when a lower level is opened too early.
constexpr const char* kChooseProvince = "请选择省份";
constexpr const char* kChooseCity = "请选择城市";
constexpr const char* kChooseDistrict = "请选择区县";

// One service for every picker, created empty on first use; its members are therefore tested
// before they are called.
AreaController::ProfileService& profileService() {
    static AreaController::ProfileService service;
    return service;
}

bool isMunicipality(const std::string& showName) {
    return showName == "北京" || showName == "上海" || showName == "天津" || showName == "重庆";
}

} // namespace

void AreaController::setProfileService(ProfileService service) {
    // A static local is initialised once, so the reset hook is registered a single time however
    // often the service is replaced.
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&AreaController::resetForTesting);
    profileService() = std::move(service);
}

std::shared_ptr<AreaController> AreaController::create() {
    return std::shared_ptr<AreaController>(new AreaController());
}

void AreaController::viewDidLoad() {
    platform::ViewController::setTitle("选择地区");
    enableSwipeBack();
    // The back button cancels what is pending; the swipe-back gesture only pops.
    addBackItem();
    buildViews();
    const double hairline = ScreenKit::hairline();
    // Runs after buildViews, which creates the lines and fills these weak outlets; before it there
    // would be nothing to lock.
    for (const auto& line : {line01H, line02H, line03H, line04H})
        if (auto constraint = line.lock()) constraint->setConstant(hairline);
    // Also needs the buttons in place, since the names it looks up are written into their titles.
    fillFromAreaCode();
}

void AreaController::buildViews() {
    auto root = view();
    root->setBackgroundColor(platform::Color::rgb(240, 240, 240));
    auto self = this->self<AreaController>();
    const double width = root->bounds().size.width;
    const std::array<std::pair<const char*, const char*>, 3> levels{
        {{"province", kChooseProvince}, {"city", kChooseCity}, {"district", kChooseDistrict}}};
    std::array<std::weak_ptr<platform::LayoutConstraint>*, 4> lines{&line01H, &line02H, &line03H, &line04H};
    // Lines lie at y 20, 70, 120 and 170, and each button fills the gap below its line: the first
    // runs from 21 to 70. The four outlets and line identifiers follow the same index.
    for (size_t i = 0; i < lines.size(); ++i) {
        auto line = platform::View::create({0, 20 + double(i) * 50, width, 1});
        line->setBackgroundColor(platform::Color::rgb(219, 219, 223));
        auto constraint = platform::LayoutConstraint::create("line0" + std::to_string(i + 1) + "H", 1);
        line->addConstraint(constraint);
        root->addSubview(line);
        *lines[i] = constraint;
    }
    std::array<std::weak_ptr<platform::Button>*, 3> outlets{&province, &city, &district};
    for (size_t i = 0; i < levels.size(); ++i) {
        auto button =
            platform::Button::create(platform::ButtonType::Custom, {0, 21 + double(i) * 50, width, 49});
        button->setBackgroundColor(platform::Color::white());
        button->setTitleColor(platform::Color::rgb(51, 51, 51));
        button->setTitle(std::string(kBlanks) + levels[i].second);
        button->setAccessibilityIdentifier(levels[i].first);
        // The level's name is both the button's identifier and the segue's, so it must match the
        // strings compared in the two segue methods below.
        button->addTarget(
            self, platform::ControlEvent::TouchUpInside,
            [segue = std::string(levels[i].first)](AreaController& me, platform::Control& sender) {
                me.performSegueWithIdentifier_sender(segue, &sender);
            });
        root->addSubview(button);
        *outlets[i] = button;
    }
    auto save = platform::Button::create(platform::ButtonType::Custom, {15, 200, width - 30, 44});
    save->setTitle("保存");
    save->setBackgroundColor(ScreenKit::green());
    save->setCornerRadius(4);
    save->addTarget(self, platform::ControlEvent::TouchUpInside, &AreaController::doSave);
    root->addSubview(save);
}

// The first row for the id, or nothing when the database has none.
std::optional<CityInfo> AreaController::row(const std::string& id) {
    auto rows = SQLiteUtil::use()->getCity(id);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Sets a level button's title with the same indent as its prompt; this overload is separate from
// the screen's own title, which viewDidLoad sets through the base class.
void AreaController::setTitle(const std::weak_ptr<platform::Button>& button, const std::string& text) {
    if (auto b = button.lock()) b->setTitle(kBlanks + text);
}

// Works upwards from the given code through parentId. A 6-character code starts at the district
// and continues to its city and province, 4 characters start at the city, and 2 give the province
// alone. Other lengths change nothing, and a district or city row that is not found ends the climb
// there.
void AreaController::fillFromAreaCode() {
    if (areaCode.empty()) return;
    // The level is told by the code's length in characters; ids are ASCII digits.
    const size_t length = areaCode.size();
    std::string cityId;
    std::string provinceId;
    if (length == 6) {
        districtInfo = row(areaCode);
        if (!districtInfo) return;
        setTitle(district, districtInfo->showName);
        cityId = districtInfo->parentId;
    } else if (length == 4) {
        cityId = areaCode;
    } else if (length == 2) {
        provinceId = areaCode;
    } else {
        return;
    }
    // Still empty only when a 2-character code was given or a district has no parent id; in the
    // first case provinceId already holds the code.
    if (!cityId.empty()) {
        cityInfo = row(cityId);
        if (!cityInfo) return;
        setTitle(city, cityInfo->showName);
        provinceId = cityInfo->parentId;
    }
    provinceInfo = row(provinceId);
    if (provinceInfo) setTitle(province, provinceInfo->showName);
}

// A level opens only once the one above it is chosen, because its list is handed that parent in
// prepareForSegue_sender.
bool AreaController::shouldPerformSegueWithIdentifier_sender(const std::string& identifier, const std::any&) {
    if (identifier == "city" && !provinceInfo) {
        WiFiUtil::showMessage(kChooseProvince);
        return false;
    }
    if (identifier == "district" && !cityInfo) {
        WiFiUtil::showMessage(kChooseCity);
        return false;
    }
    return true;
}

// Each list gets the current choice of its own level and, below the province, the parent as well.
// The type "1", "2" or "3" follows the level from province to district.
void AreaController::prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any&) {
    auto list = std::dynamic_pointer_cast<SelectAreaController>(segue.destinationViewController());
    if (!list) return;
    list->delegate = self<AreaController>();
    if (segue.identifier() == "province") {
        list->setTitle("选择省份");
        list->provinceInfo = provinceInfo;
        list->type = "1";
    } else if (segue.identifier() == "city") {
        list->setTitle("选择城市");
        list->provinceInfo = provinceInfo;
        list->cityInfo = cityInfo;
        list->type = "2";
    } else if (segue.identifier() == "district") {
        list->setTitle("选择区县");
        list->cityInfo = cityInfo;
        list->districtInfo = districtInfo;
        list->type = "3";
    }
}

void AreaController::saveProvince(const CityInfo& p) {
    provinceInfo = p;
    setTitle(province, p.showName);
    // A city belongs to one province, so the old city and district are dropped; otherwise doSave
    // would prefer their code to the new province's.
    cityInfo.reset();
    // For these four, the city step is filled in: the button repeats the province's name and the
    // first level 2 row becomes the city, so the user can go straight on to the district.
    if (isMunicipality(p.showName)) {
        setTitle(city, p.showName);
        auto cities = SQLiteUtil::use()->getLevel2CityInfo(p.cid);
        if (!cities.empty()) cityInfo = cities.front();
    } else {
        setTitle(city, kChooseCity);
    }
    districtInfo.reset();
    setTitle(district, kChooseDistrict);
}

void AreaController::saveCity(const CityInfo& c) {
    cityInfo = c;
    setTitle(city, c.showName);
    // The old district may lie in another city, and doSave would take its code first.
    districtInfo.reset();
    setTitle(district, kChooseDistrict);
}

void AreaController::saveDistrictInfo(const CityInfo& d) {
    districtInfo = d;
    setTitle(district, d.showName);
}

void AreaController::doSave() {
    showBusy();
    // The deepest level wins: with a province and a city but no district, the city's cid is sent.
    // With nothing chosen the code is empty.
    const std::string code = districtInfo   ? districtInfo->cid
                             : cityInfo     ? cityInfo->cid
                             : provinceInfo ? provinceInfo->cid
                                            : std::string();
    if (status == kHandOverOnly) {
        if (auto target = delegate.lock()) target->updateAreaCode(code);
    } else {
        // The reply comes after the picker has left: it reaches only what still exists.
        std::weak_ptr<AreaController> weak = self<AreaController>();
        std::weak_ptr<AreaDelegate> target = delegate;
        auto hide = [weak] {
            if (auto picker = weak.lock()) picker->hideBusy();
        };
        // Holds copies of the code, the weak delegate and the applyToProfile function, so a
        // service set after the request started does not change how this reply is handled. The
        // delegate is preferred, and applyToProfile is the fallback once it is gone.
        auto success = [hide, target, code,
                        applyToProfile = profileService().applyToProfile](const nlohmann::json& reply) {
            hide();
            if (reply != "success") return;
            if (auto t = target.lock())
                t->updateAreaCode(code);
            else if (applyToProfile)
                applyToProfile(code); // the profile page has gone too; the profile has not
        };
        auto failed = [hide](const platform::Error& error) {
            hide();
            WiFiUtil::showMessage(error.description);
        };
        // Without an update function the failure handler runs directly, so the user gets the same
        // kind of message as for a failed request.
        if (profileService().updateUserInfo)
            profileService().updateUserInfo({{"areaCode", code}}, success, failed);
        else
            failed(platform::Error{"ERROR DOMAIN", -1000, "发生错误!"});
    }
    // The screen leaves without waiting for the reply, which is why the handlers above hold no
    // strong reference to it.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void AreaController::doBack() {
    // Cancels before the base class leaves the screen; the hook is optional, and without it the
    // button only goes back.
    if (profileService().cancelRequst) profileService().cancelRequst();
    PushedScreen::doBack();
}

} // namespace veltrox
