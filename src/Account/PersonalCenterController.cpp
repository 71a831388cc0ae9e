/*
 * Shows the profile as a head-photo row above a table and routes each row to its editor. Some rows
 * push a screen that reports back through a delegate method; birthday and sex open a card over a
 * dimmed layer, and the page saves their values itself. Both ways end in saved, which changes the
 * shared profile and reloads the table. The photo takes its own path from source sheet through
 * picker and crop to upload. Replies that arrive after the page has gone still update the profile
 * or the delegate.
 */
#include "Account/PersonalCenterController.h"

#include "Account/BirthdayView.h"
#include "Account/CareerController.h"
#include "Account/NickNameEditController.h"
#include "Account/PersonalCell.h"
#include "Account/ProfileRows.h"
#include "Account/SexView.h"
#include "Account/SharedProfile.h"
#include "Account/StepController.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/ScreenKit.h"
#include "Service/UserService.h"

#include "platform/device/ImagePicker.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

#include <algorithm>

namespace veltrox {

std::shared_ptr<PersonalCenterController> PersonalCenterController::create() {
    return std::shared_ptr<PersonalCenterController>(new PersonalCenterController());
}

// The frames set here are starting values; viewDidLayoutSubviews places the head row and the table
// again on each layout pass. The whole head row is a button, so a tap beside the photo also
// counts.
void PersonalCenterController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::rgb(242, 242, 242));
    double width = root->bounds().size.width;
    auto headArea = m_headArea = platform::Button::create(platform::ButtonType::Custom, {0, 0, width, 90});
    headArea->setBackgroundColor(platform::Color::white());
    headArea->setAccessibilityIdentifier("headArea");
    auto headTitle = platform::Label::create({15, 0, 100, 90}, "头像");
    headImg = platform::ImageView::create({width - 100, 10, 70, 70});
    headImg->setAccessibilityIdentifier("headImg");
    headArea->addSubview(headTitle);
    headArea->addSubview(headImg);
    headArea->addTarget(self<PersonalCenterController>(), platform::ControlEvent::TouchUpInside,
                        &PersonalCenterController::doSelectHead);
    head_bot_LineHeight = platform::LayoutConstraint::create("head_bot_LineHeight", 1);
    headArea->addConstraint(head_bot_LineHeight);
    myTableView = platform::TableView::create({0, 100, width, root->bounds().size.height - 100});
    myTableView->setAccessibilityIdentifier("profileRows");
    root->addSubview(headArea);
    root->addSubview(myTableView);
    setView(root);
    setTitle("个人资料");
}

void PersonalCenterController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    // The table's data source and the row editors dereference userInfo without a test, so it must
    // be set before the table gets its data source.
    if (!userInfo) userInfo = std::make_shared<UserInfo>(); // the profile fetch failed: empty values
    auto self = this->self<PersonalCenterController>();
    myTableView->registerCell(PersonalCell::reuseIdentifier, [] { return PersonalCell::create(); });
    // Together with the same zero insets on each cell in willDisplayCell, this lets the separators
    // run the full width of the table.
    myTableView->setSeparatorInset({});
    myTableView->setLayoutMargins({});
    myTableView->setSeparatorColor(platform::Color::rgb(228, 228, 228));
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    head_bot_LineHeight->setConstant(ScreenKit::hairline());

    auto& screen = platform::Screen::main();
    // The pixel width is kept for showSexCard, which chooses the card's place by it.
    resolution_width = screen.pixelWidth();
    resolution_height = screen.pixelHeight();

    // A picture already at hand goes before the address in the profile; otherwise the default head
    // stands in for the remote one.
    if (tempImg)
        headImg->setImage(tempImg);
    else
        platform::RemoteImageViews::setImage(headImg, userInfo->headUrl,
                                             platform::Image::named("default_head_img"));
    // The photo fills its square whole, as the discover tab's circle shows it.
    headImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    headImg->setClipsToBounds(true);
    headImg->setCornerRadius(5);
    myTableView->reloadData();
}

int PersonalCenterController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(ProfileRows::kCount);
}

std::shared_ptr<platform::TableViewCell>
PersonalCenterController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    // The cast holds because PersonalCell is the only class registered under this identifier.
    auto cell = std::static_pointer_cast<PersonalCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(PersonalCell::reuseIdentifier, path));
    cell->cellName->setText(ProfileRows::title(size_t(path.row)));
    cell->cellValue->setText(ProfileRows::value(*userInfo, size_t(path.row)));
    return cell;
}

void PersonalCenterController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                           platform::TableViewCell& cell,
                                                                           platform::IndexPath) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

// Each editor gets its present value and its delegate before it is pushed, since an editor may
// read them as soon as its view loads, as the nickname editor does. If the storyboard yields no
// controller, the tap only deselects the row.
void PersonalCenterController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto self = this->self<PersonalCenterController>();
    auto board = platform::Storyboard::named("Main");
    switch (size_t(path.row)) {
    case ProfileRows::kNickname:
        if (auto editor = board->instantiate<NickNameEditController>("nickNameEditController")) {
            editor->oldNickName = userInfo->nickname;
            editor->delegate = self;
            pushEditor(editor);
        }
        break;
    case ProfileRows::kBirthday:
        showBirthdayCard();
        break;
    case ProfileRows::kSex:
        showSexCard();
        break;
    case ProfileRows::kCareer:
        if (auto editor = board->instantiate<CareerController>("careerController")) {
            editor->career = userInfo->career;
            editor->delegate = self;
            pushEditor(editor);
        }
        break;
    case ProfileRows::kResidence:
        // The picker (kSaveToProfile) saves the code on the server itself before it reports it.
        if (auto picker = board->instantiate<AreaController>("areaController")) {
            picker->areaCode = userInfo->areaCode;
            picker->delegate = self;
            pushEditor(picker);
        }
        break;
    case ProfileRows::kStep:
        if (auto editor = board->instantiate<StepController>("stepController")) {
            editor->step = userInfo->step;
            editor->delegate = self;
            pushEditor(editor);
        }
        break;
    }
}

// Without a navigation controller nothing is pushed.
void PersonalCenterController::pushEditor(const std::shared_ptr<platform::ViewController>& editor) {
    if (auto nav = navigationController()) nav->pushViewController(editor, true);
}

// The common end of a successful change, whether it came from a pushed editor or from save. The
// profile changes first, because the reloaded rows read their values from it.
void PersonalCenterController::saved(const std::function<void(UserInfo&)>& stored) {
    SharedProfile::apply(userInfo, stored);
    myTableView->reloadData();
}

// The nickname editor calls this only after the server has accepted the name, so no request is
// sent from here.
void PersonalCenterController::updateNickName(const std::string& nickName) {
    saved([&](UserInfo& info) { info.nickname = nickName; });
}

void PersonalCenterController::updateCareer(const std::string& career) {
    saved([&](UserInfo& info) { info.career = career; });
}

void PersonalCenterController::updateStep(const std::string& step) {
    saved([&](UserInfo& info) { info.step = step; });
}

void PersonalCenterController::updateAreaCode(const std::string& areaCode) {
    saved([&](UserInfo& info) { info.areaCode = areaCode; });
}

// Sends a single profile field. The function in stored writes the same value into the local
// profile, and it runs only in the success handler, so a failed request leaves the profile as it
// was.
void PersonalCenterController::save(const std::string& key, nlohmann::json value,
                                    std::function<void(UserInfo&)> stored) {
    showBusy();
    auto self = this->self<PersonalCenterController>();
    // The handler shares ownership of the profile but holds the page weakly: a pending request
    // does not keep the page alive, yet the accepted value still has a profile to go to.
    UserService::updateUserInfo(
        {{key, std::move(value)}},
        [profile = userInfo, stored = std::move(stored), weak = std::weak_ptr(self)](const nlohmann::json&) {
            auto me = weak.lock();
            if (!me) {
                SharedProfile::apply(profile, stored); // the page has gone; the profile has not
                return;
            }
            me->hideBusy();
            me->saved(stored);
        },
        platform::bindWeak(self, &PersonalCenterController::saveDidFail));
}

// The failure end for both save and uploadHead, each of which has switched the busy state on
// before its request.
void PersonalCenterController::saveDidFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

// The page's content keeps its place under where the bar was while a card hides the bar (the
// page's view then reaches the top of the window), so nothing moves under the dimming.
void PersonalCenterController::viewDidLayoutSubviews() {
    PushedScreen::viewDidLayoutSubviews();
    auto nav = navigationController();
    // With the bar hidden the content starts lower by the bar's height, which makes up for the
    // view reaching further up. The table starts 100 below that: a view 568 high with the bar
    // visible gives it 468. The max keeps the height from going negative in a very low view.
    const double top = nav && nav->isNavigationBarHidden() ? ScreenKit::kNavigationBar : 0;
    const platform::Size size = view()->bounds().size;
    m_headArea->setFrame({0, top, size.width, 90});
    myTableView->setFrame({0, top + 100, size.width, std::max(0.0, size.height - top - 100)});
}

// The layer lies over the navigation controller's whole view, where the bar stood.
std::shared_ptr<platform::View>
PersonalCenterController::dimmedLayer(void (PersonalCenterController::*close)()) {
    // Hiding the bar here is paired with closeCards, which shows it again. The caller must store
    // the returned layer in myView or myBirthdayView, because closeCards removes only the layers
    // it finds there.
    auto nav = navigationController();
    if (nav) nav->setNavigationBarHidden(true, false);
    auto holder = nav ? nav->view() : view();
    auto layer = platform::View::create(holder->bounds());
    layer->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                               platform::AutoresizingMask::FlexibleHeight);
    layer->setBackgroundColor(platform::Color::black().withAlpha(0.6));
    // The cover fills the layer and is added before the card, so the card lies above it. A tap
    // beside the card reaches the cover and closes the card.
    backBtnCover = platform::Button::create(platform::ButtonType::Custom, layer->bounds());
    backBtnCover->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                      platform::AutoresizingMask::FlexibleHeight);
    backBtnCover->setAccessibilityIdentifier("backBtnCover");
    backBtnCover->addTarget(self<PersonalCenterController>(), platform::ControlEvent::TouchUpInside, close);
    layer->addSubview(backBtnCover);
    holder->addSubview(layer);
    return layer;
}

void PersonalCenterController::viewWillDisappear(bool animated) {
    // A card belongs to this page: it never stays over the screen that follows.
    closeCards();
    PushedScreen::viewWillDisappear(animated);
}

// Runs at each disappearance of the page as well as from the cards, so it has to cope with no card
// being open: the pointers are tested before use. Whether a card is shown is asked first, while
// the layers are still held, and only then does the bar come back.
void PersonalCenterController::closeCards() {
    if (auto nav = navigationController(); nav && isCardShown()) nav->setNavigationBarHidden(false, false);
    // The loop goes over the addresses of the members, so reset empties the members themselves and
    // not copies of them.
    for (auto* layer : {&myView, &myBirthdayView})
        if (*layer) {
            (*layer)->removeFromSuperview();
            layer->reset();
        }
    if (backBtnCover) backBtnCover->removeFromSuperview();
    backBtnCover.reset();
    m_birthdayCard.reset();
    m_sexCard.reset();
}

void PersonalCenterController::showBirthdayCard() {
    myBirthdayView = dimmedLayer(&PersonalCenterController::birthdayViewDoClose);
    m_birthdayCard = BirthdayView::create();
    auto bounds = myBirthdayView->bounds();
    // Centred in the layer: in one of 320 by 568 the card starts at x (320 - 292) / 2 = 14 and y
    // (568 - 175) / 2 = 196.5.
    m_birthdayCard->setFrame({(bounds.size.width - 292) / 2, (bounds.size.height - 175) / 2, 292, 175});
    m_birthdayCard->delegate = self<PersonalCenterController>();
    myBirthdayView->addSubview(m_birthdayCard);
    m_birthdayCard->updateUI(userInfo->birthday);
}

// Opens a date sheet for the card. Confirming only puts the chosen date on the card; the server
// and the profile are not touched until birthdayViewDoSave runs.
void PersonalCenterController::birthdayViewDoAction(const std::string& birthday) {
    auto sheet = platform::Alert::create(std::string(11, '\n'), "", platform::AlertStyle::ActionSheet);
    auto picker = platform::DatePicker::create();
    picker->setDatePickerMode(platform::DatePickerMode::Date);
    const double now = platform::RunLoop::main().now();
    // The choice runs from the first day of 1866 up to the present moment, so a future birthday
    // cannot be picked.
    picker->setMaximumDate(now);
    picker->setMinimumDate(platform::Dates::parse("1866-01-01", "yyyy-MM-dd"));
    // A stored birthday that does not parse leaves the picker on today.
    auto start = birthday.empty() ? std::nullopt : platform::Dates::parse(birthday, "yyyy-MM-dd");
    // An empty birthday also starts on today, without being parsed.
    picker->setDate(start.value_or(now));
    sheet->setAccessoryView(picker);
    // The card may be closed while the sheet is still up, so the button holds it weakly and then
    // does nothing. The picker is held strongly because its date is read at the tap.
    std::weak_ptr<BirthdayView> card = m_birthdayCard;
    sheet->addButton("确认", platform::AlertActionStyle::Default, [card, picker] {
        if (auto target = card.lock())
            target->updateUI(platform::Dates::format(picker->date(), "yyyy-MM-dd"));
    });
    sheet->addButton("取消", platform::AlertActionStyle::Default);
    sheet->show();
}

void PersonalCenterController::birthdayViewDoSave(const std::string& birthday) {
    closeCards();
    save("birthday", birthday, [birthday](UserInfo& info) { info.birthday = birthday; });
}

void PersonalCenterController::birthdayViewDoClose() {
    closeCards();
}

void PersonalCenterController::showSexCard() {
    myView = dimmedLayer(&PersonalCenterController::sexViewDoClose);
    m_sexCard = SexView::create();
    platform::Point origin{55, 280};
    // The place depends on the screen's pixel width. At two pixels to the point, 640 is 320 points
    // wide, and a 307-wide card at x 7 ends at 314; 750 is 375 points, and the card at x 34 ends
    // at 341. Other widths keep 55, 280.
    if (resolution_width == 750)
        origin = {34, 260};
    else if (resolution_width == 640)
        origin = {7, 160};
    m_sexCard->setFrame({origin.x, origin.y, 307, 187});
    m_sexCard->delegate = self<PersonalCenterController>();
    myView->addSubview(m_sexCard);
    m_sexCard->updateUI(userInfo->sex);
}

void PersonalCenterController::sexViewDoSave(const std::string& sex) {
    // An empty choice is stored as "保密". The value is a copy taken before closeCards lets the card
    // go, and the same string goes to the server and into the profile.
    const std::string value = sex.empty() ? "保密" : sex;
    closeCards();
    save("sex", value, [value](UserInfo& info) { info.sex = value; });
}

void PersonalCenterController::sexViewDoClose() {
    closeCards();
}

// Offers camera, library or cancel for a new head photo. The sheet lists the camera on every
// device; whether there is one is tested only at the tap, and an alert answers if not.
void PersonalCenterController::doSelectHead() {
    auto sheet = platform::Alert::create("", "", platform::AlertStyle::ActionSheet);
    auto self = this->self<PersonalCenterController>();
    sheet->addButton("拍照", platform::AlertActionStyle::Default, self, [](PersonalCenterController& me) {
        if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePickerSourceType::Camera)) {
            auto alert = platform::Alert::create("", "没有摄像头");
            alert->addButton("确定");
            alert->show();
            return;
        }
        me.pickImage(platform::ImagePickerSourceType::Camera);
    });
    sheet->addButton(
        "从手机相册选择", platform::AlertActionStyle::Default, self,
        [](PersonalCenterController& me) { me.pickImage(platform::ImagePickerSourceType::PhotoLibrary); });
    sheet->addButton("取消", platform::AlertActionStyle::Cancel);
    sheet->show();
}

void PersonalCenterController::pickImage(platform::ImagePickerSourceType source) {
    auto picker = platform::ImagePickerController::create(source);
    picker->setDelegate(self<PersonalCenterController>());
    // The camera is presented by the navigation controller and the library by this page. The
    // picker callbacks therefore ask the picker for its presenter instead of assuming this page.
    if (source == platform::ImagePickerSourceType::Camera) {
        if (auto nav = navigationController()) nav->presentViewController(picker, true);
    } else {
        picker->setNavigationBarTintColor(platform::Color::white());
        presentViewController(picker, true);
    }
}

// Passes the chosen picture on to a crop with the ratio 1.0, a square like the head view. The
// picker is dismissed first and without animation, so that the crop screen can take its place at
// once.
void PersonalCenterController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::PickedMedia& media) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, true);
    auto crop = platform::ImageCropViewController::create(media.originalImage, 1.0);
    crop->setDelegate(self<PersonalCenterController>());
    if (auto presenter = picker.presentingViewController()) presenter->dismissViewController(false);
    presentViewController(crop, true);
}

// Cancelling sets the same status bar style as a finished pick but starts neither crop nor upload.
void PersonalCenterController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, true);
    if (auto presenter = picker.presentingViewController()) presenter->dismissViewController(true);
}

void PersonalCenterController::imageCropViewController_didFinishCroppingImage(
    platform::ImageCropViewController&, std::shared_ptr<platform::Image> image) {
    dismissViewController(true);
    // The upload starts only after a confirmed crop; the image is moved on, as it is not needed
    // here any more.
    uploadHead(std::move(image));
}

void PersonalCenterController::imageCropViewControllerDidCancel(platform::ImageCropViewController&) {
    dismissViewController(true);
}

// Sends the cropped photo as JPEG bytes under "head". A missing image is ignored, and a failed
// encoding shows its message and returns before the busy state begins, so there is nothing to hide
// again.
void PersonalCenterController::uploadHead(std::shared_ptr<platform::Image> image) {
    if (!image) return;
    auto jpeg = image->jpegData(0.5);
    if (!jpeg.ok()) {
        WiFiUtil::showMessage(jpeg.error().description);
        return;
    }
    showBusy();
    auto self = this->self<PersonalCenterController>();
    // The handler owns the image and a copy of the delegate, so neither depends on the page. The
    // delegate is told first; then the page, if it is still there, ends the busy state and shows
    // the picture. tempImg keeps the image, which viewDidLoad prefers to the address in the
    // profile.
    UserService::updateUserInfo(
        {{"head", nlohmann::json::binary(jpeg.value())}},
        [delegate = delegate, image,
         draw = platform::bindWeak(self,
                                   [image](PersonalCenterController& me) {
                                       me.hideBusy();
                                       me.headImg->setImage(image);
                                       me.tempImg = image;
                                   })](const nlohmann::json&) mutable {
            // The discover tab shows the new head even when this page has gone.
            if (auto target = delegate.lock()) target->updateHeadImg(image);
            draw();
        },
        platform::bindWeak(self, &PersonalCenterController::saveDidFail));
}

// The cancel call goes out before the base class leaves the page.
void PersonalCenterController::doBack() {
    UserService::cancelRequst();
    PushedScreen::doBack();
}

} // namespace veltrox
