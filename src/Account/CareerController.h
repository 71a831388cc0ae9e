// The profession picker: the bundle list "profession", saved as "career"; rows carry an icon by position.
#pragma once

#include "Account/ChoiceListController.h"
#include "Account/ProfileEditDelegates.h"

namespace veltrox {

class CareerController : public ChoiceListController {
public:
    static std::shared_ptr<CareerController> create();

    // The current choice (set by the opener, changed by taps) and the list shown.
    std::string& career = m_choice;
    const std::vector<std::string>& careerList = m_list;
    std::weak_ptr<CareerDelegate> delegate;

protected:
    CareerController();
    std::function<void()> didSave(const std::string& choice) const override;
    std::string iconForRow(size_t row) const override;
};

} // namespace veltrox
