/*
 * Sets up the shared choice list for the life stage and supplies the step that carries a saved
 * choice back into the profile.
 */
#include "Account/StepController.h"

#include "Account/SharedProfile.h"
#include "Model/UserInfo.h"

#include "platform/ui/View.h"

namespace veltrox {

std::shared_ptr<StepController> StepController::create() {
    return std::shared_ptr<StepController>(new StepController());
}

StepController::StepController() : ChoiceListController({"step", "step", "stepCell", "人生阶段"}) {}

void StepController::viewDidLoad() {
    ChoiceListController::viewDidLoad();
    myTableView->setSeparatorColor(platform::Color::rgb(228, 228, 228));
    // No separator lines under the last row.
    auto footer = platform::View::create();
    footer->setBackgroundColor(platform::Color::clear());
    myTableView->setTableFooterView(footer);
}

std::function<void()> StepController::didSave(const std::string& choice) const {
    // Captures a weak delegate and a copy of the choice, not the picker itself, so it can run
    // after the picker is gone. With no delegate left, the choice goes straight into the shared
    // profile.
    return [delegate = delegate, choice] {
        if (auto target = delegate.lock())
            target->updateStep(choice);
        else
            SharedProfile::apply(nullptr, [&](UserInfo& info) { info.step = choice; });
    };
}

} // namespace veltrox
