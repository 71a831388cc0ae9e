/*
 * Supplies the list settings, row icons and save follow-up for choosing a profession, on top of
 * ChoiceListController.
 */
#include "Account/CareerController.h"

#include "Account/SharedProfile.h"
#include "Model/UserInfo.h"

#include <array>

namespace veltrox {

std::shared_ptr<CareerController> CareerController::create() {
    return std::shared_ptr<CareerController>(new CareerController());
}

CareerController::CareerController() : ChoiceListController({"profession", "career", "careerCell", "职业"}) {}

std::string CareerController::iconForRow(size_t row) const {
    // Matched by position, so reordering the list means reordering this table. Row 0 gives "it";
    // row 14 is past the end and gives "qt".
    static constexpr std::array<const char*, 14> icons{"it", "zz", "yl", "jr", "sy", "wh", "ys",
                                                       "fl", "jy", "xz", "mt", "kj", "xs", "qt"};
    // Rows past the table share the icon of "other".
    return row < icons.size() ? icons[row] : icons.back();
}

// The returned function captures copies of the weak delegate and the choice, not `this`, so it can
// run after the picker has gone. With no delegate left, the choice goes straight into
// SharedProfile.
std::function<void()> CareerController::didSave(const std::string& choice) const {
    return [delegate = delegate, choice] {
        if (auto target = delegate.lock())
            target->updateCareer(choice);
        else
            SharedProfile::apply(nullptr, [&](UserInfo& info) { info.career = choice; });
    };
}

} // namespace veltrox
