// The profile page: the head photo over six rows (nickname, birthday, sex, profession, place of
// residence, life stage). Every change goes to the server at once, one key per request; after the
// server accepted it the value is written into the shared profile (the application delegate's
// `userInfo`, the same instance the discover tab shows) and the rows reload. No request re-reads
// the profile.
#pragma once

#include "Account/PersonalCenterControllerDelegate.h"
#include "Account/ProfileEditDelegates.h"
#include "Common/Views/AreaDelegate.h"
#include "Common/Views/PushedScreen.h"
#include "Model/UserInfo.h"

#include "platform/device/ImageCropViewController.h"
#include "platform/device/ImagePickerController.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

namespace veltrox {

class BirthdayView;
class SexView;

class PersonalCenterController : public PushedScreen,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public NickNameDelegate,
                                 public CareerDelegate,
                                 public StepDelegate,
                                 public AreaDelegate,
                                 public SexViewDelegate,
                                 public BirthdayViewDelegate,
                                 public platform::ImagePickerControllerDelegate,
                                 public platform::ImageCropViewControllerDelegate {
public:
    static std::shared_ptr<PersonalCenterController> create();

    // Inputs
    std::shared_ptr<UserInfo> userInfo;       // the shared profile; none shows empty values
    std::shared_ptr<platform::Image> tempImg; // a head photo uploaded earlier in the session
    std::weak_ptr<PersonalCenterControllerDelegate> delegate;

protected:
    PersonalCenterController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void updateNickName(const std::string& nickName) override;
    void updateCareer(const std::string& career) override;
    void updateStep(const std::string& step) override;
    // The area picker saved `areaCode` on the server.
    void updateAreaCode(const std::string& areaCode) override;
    void doSelectHead();
    void doBack() override;

    void sexViewDoClose() override;
    void sexViewDoSave(const std::string& sex) override;
    void birthdayViewDoClose() override;
    void birthdayViewDoSave(const std::string& birthday) override;
    void birthdayViewDoAction(const std::string& birthday) override;

    void imagePickerController_didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                             const platform::PickedMedia& media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    void imageCropViewController_didFinishCroppingImage(platform::ImageCropViewController& crop,
                                                        std::shared_ptr<platform::Image> image) override;
    void imageCropViewControllerDidCancel(platform::ImageCropViewController& crop) override;

    int tableView_numberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 50;
    }
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    // Sends one profile key; `stored` writes the accepted value into the profile.
    void save(const std::string& key, nlohmann::json value, std::function<void(UserInfo&)> stored);
    void saved(const std::function<void(UserInfo&)>& stored);
    // A save the server refused: the overlay goes and the reason shows.
    void saveDidFail(const platform::Error& error);
    void showBirthdayCard();
    void showSexCard();
    // A full-screen dimmed layer with a transparent cover button that runs `close`; the navigation
    // bar hides (not animated) until closeCards().
    std::shared_ptr<platform::View> dimmedLayer(void (PersonalCenterController::*close)());
    bool isCardShown() const { return myView || myBirthdayView; }
    void closeCards();
    void pickImage(platform::ImagePickerSourceType source);
    void uploadHead(std::shared_ptr<platform::Image> image);
    void pushEditor(const std::shared_ptr<platform::ViewController>& editor);

    std::shared_ptr<platform::Button> m_headArea;
    std::shared_ptr<platform::ImageView> headImg;     // "headImg"
    std::shared_ptr<platform::TableView> myTableView; // "profileRows"
    std::shared_ptr<platform::LayoutConstraint> head_bot_LineHeight;
    std::shared_ptr<platform::View> myView;         // dimmed layer of the sex card
    std::shared_ptr<platform::View> myBirthdayView; // dimmed layer of the birthday card
    std::shared_ptr<platform::Button> backBtnCover;
    int resolution_width = 0;
    int resolution_height = 0;
    std::shared_ptr<BirthdayView> m_birthdayCard;
    std::shared_ptr<SexView> m_sexCard;
};

} // namespace veltrox
