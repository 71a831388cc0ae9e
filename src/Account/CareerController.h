// The profession picker: the bundle list "profession", saved as "career"; rows carry an icon by position.
#pragma once

#include "Account/ChoiceListController.h"
#include "Account/ProfileEditDelegates.h"

namespace veltrox {

class CareerController : public ChoiceListController {
public:
    static std::shared_ptr<CareerController> create();

    // Inputs
    std::string& career = m_choice; // the current choice, changed by taps
    std::weak_ptr<CareerDelegate> delegate;

protected:
    CareerController();
    std::function<void()> didSave(const std::string& choice) const override;
    std::string iconForRow(size_t row) const override;
};

} // namespace veltrox
