// The sex card over the profile page: "男", "女" and "保密", one selected at a time (the image
// beside each choice acts as the choice), a save and a close button.
#pragma once

#include "Account/ProfileEditDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <string>

namespace veltrox {

class SexView : public platform::View {
public:
    static std::shared_ptr<SexView> create();

    std::weak_ptr<SexViewDelegate> delegate;

    // "男" selects male, "女" female, anything else (also the empty text) secret.
    void updateUI(const std::string& value);

    std::string className() const override { return "SexView"; }

protected:
    SexView();
    void build();

private:
    void choose(const std::string& value);
    void doSave();
    void doClose();

    std::shared_ptr<platform::View> sexMainView;
    std::shared_ptr<platform::Button> saveBtn, closeBtn;
    std::shared_ptr<platform::Button> maleBtn, femaleBtn, secretBtn;
    std::shared_ptr<platform::Button> maleImage, femaleImage, secretImage;
    std::string sex; // the choice the card shows and saves
};

} // namespace veltrox
