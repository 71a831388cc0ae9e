// The birthday card over the profile page: year, month and day buttons showing the date the card
// would save ("yyyy-MM-dd"), a save and a close button. The page presents the date picker and
// sends the save.
#pragma once

#include "Account/ProfileEditDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <string>

namespace veltrox {

class BirthdayView : public platform::View {
public:
    static constexpr int cardTag = 11;
    static std::shared_ptr<BirthdayView> create();

    std::weak_ptr<BirthdayViewDelegate> delegate;

    // Shows `date`; an empty one shows today's date.
    void updateUI(const std::string& date);

    std::string className() const override { return "BirthdayView"; }

protected:
    BirthdayView();
    void build();

private:
    void doSave();
    void doClose();
    void doAction();

    std::shared_ptr<platform::Button> yearBtn, monthBtn, dayBtn, saveBtn, closeBtn;
    std::string birthday; // the date the card shows and saves
};

} // namespace veltrox
