// The life-stage picker: the bundle list "step", saved as "step".
#pragma once

#include "Account/ChoiceListController.h"
#include "Account/ProfileEditDelegates.h"

namespace veltrox {

class StepController : public ChoiceListController {
public:
    static std::shared_ptr<StepController> create();

    // Inputs
    std::string& step = m_choice; // the current choice, changed by taps
    std::weak_ptr<StepDelegate> delegate;

protected:
    StepController();
    std::function<void()> didSave(const std::string& choice) const override;
    void viewDidLoad() override;
};

} // namespace veltrox
