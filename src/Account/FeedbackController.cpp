/*
 * Runs the feedback form: a text, photos in slots filled from the left, an upload and a draft that
 * outlives the screen. Photos live in m_images with their picker references in m_imgUrls, and
 * deleteImg removes the same position from each, so both must stay in slot order. addImg leads
 * through selectPicture and presentPicker to the picker's callback, or to deletion when the slot
 * is filled. doCommit sends what commitParams gathers and, after success, clears form and draft;
 * doSave writes the draft that restoreDraft reads back in viewDidLoad.
 */
#include "Account/FeedbackController.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PhotoSourceSheet.h"
#include "Common/Views/PushedScreen.h"
#include "Common/Views/ScreenKit.h"
#include "Service/UserService.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include <algorithm>

namespace veltrox {

using platform::Button;
using platform::Color;
using platform::ControlEvent;
using platform::ControlState;

namespace {
// The user service's multipart feedback upload: "content" plus the image parts (empty ones left out).
void sendThroughUserService(const FeedbackController::Upload& upload, std::function<void()> success,
                            std::function<void(const platform::Error&)> failure) {
    nlohmann::json params{{"content", upload.content}};
    for (const auto& [key, bytes] : upload.images)
        params[key] = nlohmann::json::binary(bytes);
    // The service's answer is dropped here: the caller learns only that the upload succeeded.
    UserService::feedback(
        params, [success = std::move(success)](const nlohmann::json&) { success(); },
        [failure = std::move(failure)](const platform::Error& error) { failure(error); });
}
const Color kHairline = Color::rgb(228, 228, 228);
} // namespace

std::shared_ptr<FeedbackController> FeedbackController::create() {
    return std::shared_ptr<FeedbackController>(new FeedbackController());
}

void FeedbackController::cancelRequests() {
    UserService::cancelRequst();
}

void FeedbackController::upload(const Upload& upload, std::function<void()> success,
                                std::function<void(const platform::Error&)> failure) {
    sendThroughUserService(upload, std::move(success), std::move(failure));
}

std::vector<std::string>& FeedbackController::urls() {
    // Creates the list on first use. Until then m_imgUrls stays absent, and saveCaches hands it to
    // the draft that way.
    if (!m_imgUrls) m_imgUrls.emplace();
    return *m_imgUrls;
}

void FeedbackController::viewDidLoad() {
    auto root = view();
    const double width = root->bounds().size.width;
    const double pixel = ScreenKit::hairline();
    setTitle("意见反馈");
    auto self = this->self<FeedbackController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &FeedbackController::doBack));
    PushedScreen::enableSwipeBack(*this, self);

    m_feedbackTxt = platform::TextView::create({15, 15, width - 30, 150});
    m_feedbackTxt->setAccessibilityIdentifier("feedbackInput");
    m_feedbackTxt->setDelegate(self);
    root->addSubview(m_feedbackTxt);
    m_inputTips = platform::Label::create({20, 22, width - 40, 20}, "请输入您的意见或建议（500字以内）");
    m_inputTips->setTextColor(Color::rgb(170, 170, 170));
    root->addSubview(m_inputTips);

    // The keyboard's "完成" bar.
    auto bar = platform::View::create({0, 0, width, 35});
    bar->setBackgroundColor(Color::black());
    auto done = Button::create(platform::ButtonType::Custom, {width - 60, 0, 60, 35});
    done->setTitle("完成");
    done->addTarget(self, ControlEvent::TouchUpInside, &FeedbackController::dismissKeyBoard);
    bar->addSubview(done);
    m_feedbackTxt->setInputAccessoryView(bar);

    // The left edges run 15, 100, 185. Only the first slot shows at the start; a further one
    // appears once the slot before it is filled, so photos fill from the left without a gap.
    for (int slot = 0; slot < FeedbackDraft::kSlots; ++slot) {
        auto btn = Button::create(platform::ButtonType::Custom, {15.0 + slot * 85, 180, 75, 75});
        btn->setAccessibilityIdentifier("imgBtn" + std::to_string(slot + 1));
        btn->setBorderWidth(pixel);
        btn->setBorderColor(kHairline);
        btn->setHidden(slot > 0);
        btn->addTarget(self, ControlEvent::TouchUpInside,
                       [slot](FeedbackController& me) { me.addImg(slot); });
        m_imgViews[slot] = ScreenKit::photoView(btn->bounds());
        btn->addSubview(m_imgViews[slot]);
        root->addSubview(btn);
        m_imgBtns[slot] = btn;
        showImage(slot);
    }

    auto makeButton = [&](const std::string& title, platform::Rect frame,
                          void (FeedbackController::*action)()) {
        auto btn = Button::create(platform::ButtonType::Custom, frame);
        btn->setTitle(title);
        btn->addTarget(self, ControlEvent::TouchUpInside, action);
        root->addSubview(btn);
        return btn;
    };
    m_commitBtn = makeButton("提交", {15, 280, width - 30, 44}, &FeedbackController::doCommit);
    m_commitBtn->setCornerRadius(5);
    m_commitBtn->setBackgroundColor(ScreenKit::green());
    m_commitBtn->setTitleColor(Color::white());
    m_saveBtn = makeButton("保存草稿", {15, 334, width - 30, 44}, &FeedbackController::doSave);
    m_saveBtn->setCornerRadius(5);
    m_saveBtn->setBorderWidth(pixel);
    m_saveBtn->setBorderColor(kHairline);
    m_saveBtn->setBackgroundColor(Color::white());
    m_saveBtn->setTitleColor(Color::rgb(51, 51, 51));
    m_listBtn = makeButton("我的反馈", {15, 388, 100, 30}, &FeedbackController::pushFeedbackList);
    m_listBtn->setTitleColor(ScreenKit::green());
    // A dot view that is already set is kept; otherwise one is made here, its radius of 4 turning
    // the 8 point square into a circle. viewWillAppear uses the dot without a check.
    if (!m_flgView) {
        m_flgView = platform::View::create({80, 10, 8, 8});
        m_flgView->setCornerRadius(4);
        m_flgView->setAccessibilityIdentifier("listDot");
        m_flgView->setBackgroundColor(Color::rgb(245, 68, 73));
        m_listBtn->addSubview(m_flgView);
    }

    // Comes last because it writes into the text view, the tip and the slot buttons made above.
    restoreDraft();
}

void FeedbackController::viewWillAppear(bool) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
    auto& defaults = platform::UserDefaults::standard();
    // Showing the form settles the mark in the settings, so that key goes back to "0". The dot on
    // the list button has a separate key: it shows only for "1", and an absent value hides it.
    defaults.setString(DefaultsKey::feedbackMarkInSettings, "0");
    Defaults::store();
    m_flgView->setHidden(defaults.stringForKey(DefaultsKey::feedbackMarkInList).value_or("") != "1");
}

void FeedbackController::viewWillDisappear(bool) {
    PushedScreen::willDisappear();
}

void FeedbackController::restoreDraft() {
    auto draft = FeedbackDraft::load();
    if (draft.text) {
        m_feedbackTxt->setText(*draft.text);
        m_inputTips->setHidden(true);
    }
    for (int slot = 0; slot < FeedbackDraft::kSlots; ++slot) {
        if (!draft.images[slot]) continue;
        m_images[slot] = draft.images[slot];
        showImage(slot);
        // A restored photo uncovers the next slot: with photos in the first two, the third button
        // shows as the place to add another.
        if (slot + 1 < FeedbackDraft::kSlots) m_imgBtns[slot + 1]->setHidden(false);
    }
    if (draft.imgUrls) m_imgUrls = std::move(draft.imgUrls);
}

// A slot shows the "add" face when empty and its photo, in its proportions, when filled.
void FeedbackController::showImage(int slot) {
    m_imgBtns[slot]->setImage(m_images[slot] ? nullptr : platform::Image::named("feedback_add_img"),
                              ControlState::Normal);
    m_imgViews[slot]->setImage(m_images[slot]);
}

void FeedbackController::textViewDidBeginEditing(platform::TextView&) {
    m_inputTips->setHidden(true);
}

void FeedbackController::textViewDidEndEditing(platform::TextView& textView) {
    // The tip returns only when the field is left empty; spaces count as text here.
    if (textView.text().empty()) m_inputTips->setHidden(false);
}

bool FeedbackController::textView_shouldChangeTextInRange_replacementText(platform::TextView& textView,
                                                                          platform::TextRange range,
                                                                          const std::string& replacement) {
    // Lengths are counted in UTF-16 units, so an emoji usually takes two or more. With 498 units
    // and 5 of them selected, pasting 7 gives 500, which is compared with the limit. Taking the
    // smaller of range and text length keeps the unsigned subtraction from wrapping. Input over
    // the limit is refused whole, not cut.
    const size_t current = platform::Text::utf16Length(textView.text());
    const size_t removed = std::min(range.length, current);
    return current - removed + platform::Text::utf16Length(replacement) <= kMaxLength;
}

void FeedbackController::dismissKeyBoard() {
    (void)m_feedbackTxt->resignFirstResponder();
}

void FeedbackController::addImg(int slot) {
    if (!m_images[slot]) {
        // Remembered because the picker answers later, in its own callback, without naming a slot.
        m_imgIndex = slot;
        selectPicture();
        return;
    }
    auto alert = platform::Alert::create("提示", "是否删除这张图片？");
    alert->addButton("删除", platform::AlertActionStyle::Default, self<FeedbackController>(),
                     [slot](FeedbackController& me) { me.deleteImg(slot); });
    alert->addButton("取消", platform::AlertActionStyle::Cancel);
    alert->show();
}

// Removes the photo of `slot`; later photos move up one slot. A saved draft is rewritten without the
// photo, its text and other photos kept.
void FeedbackController::deleteImg(int slot) {
    auto& keys = urls();
    // The reference list may be shorter than the row of photos, so the position is checked before
    // erasing.
    if (slot < static_cast<int>(keys.size())) keys.erase(keys.begin() + slot);
    // Counted before the photos move. With three slots all filled, deleting slot 0 moves the other
    // two photos to slots 0 and 1 and clears slot 2; the limit filled - 1 is then 2, so two photos
    // and one slot for adding stay visible. With a single photo the limit is 0 and the first
    // button remains.
    int filled = 0;
    while (filled < FeedbackDraft::kSlots && m_images[filled])
        ++filled;
    for (int i = slot; i < FeedbackDraft::kSlots; ++i)
        m_images[i] = i + 1 < FeedbackDraft::kSlots ? m_images[i + 1] : nullptr;
    for (int i = 0; i < FeedbackDraft::kSlots; ++i) {
        showImage(i);
        m_imgBtns[i]->setHidden(i > std::max(filled - 1, 0));
    }

    if (!FeedbackDraft::exists()) return;
    // Works on the stored draft and not on the form, so text typed since the last save is not
    // written. The draft is read into memory before deleteCache removes it, then saved anew.
    auto saved = FeedbackDraft::load();
    saved.removePhoto(slot);
    deleteCache();
    if (auto written = saved.save(); !written.ok()) WiFiUtil::showMessage("缓存出错，请稍候再试");
}

void FeedbackController::selectPicture() {
    PhotoSourceSheet::show(
        platform::bindWeak(self<FeedbackController>(), &FeedbackController::presentPicker));
}

void FeedbackController::presentPicker(platform::ImagePickerSourceType source) {
    auto picker = platform::ImagePickerController::create(source);
    picker->setDelegate(self<FeedbackController>());
    picker->setNavigationBarTintColor(Color::white());
    auto nav = navigationController();
    // The camera is presented by the navigation controller when there is one; other sources, or a
    // form without that controller, present from this screen.
    if (source == platform::ImagePickerSourceType::Camera && nav)
        nav->presentViewController(picker, true);
    else
        presentViewController(picker, true);
}

void FeedbackController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::PickedMedia& media) {
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, true);
    auto& keys = urls();
    // A picture already attached is recognised by its reference and refused, and the picker stays
    // open. One without a reference cannot be compared and is accepted; its empty string is still
    // added so that later references keep their positions.
    if (!media.referenceURL.empty() &&
        std::find(keys.begin(), keys.end(), media.referenceURL) != keys.end()) {
        WiFiUtil::showMessage("该照片已存在");
        return;
    }
    keys.push_back(media.referenceURL);
    m_images[m_imgIndex] = FeedbackDraft::fitted(media.originalImage);
    showImage(m_imgIndex);
    if (m_images[0]) m_imgBtns[1]->setHidden(false);
    if (m_images[1]) m_imgBtns[2]->setHidden(false);
    picker.dismissViewController(false);
}

void FeedbackController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

FeedbackController::Upload FeedbackController::commitParams() const {
    Upload upload;
    upload.content = platform::Text::trimWhitespace(m_feedbackTxt->text());
    for (int slot = 0; slot < FeedbackDraft::kSlots; ++slot) {
        // A slot that is empty, or whose JPEG encoding fails, still gets its key with no bytes, so
        // the map holds an entry for each slot: img1, img2 and so on.
        Bytes data;
        if (m_images[slot])
            if (auto jpeg = m_images[slot]->jpegData(0.5); jpeg.ok()) data = std::move(jpeg).value();
        upload.images["img" + std::to_string(slot + 1)] = std::move(data);
    }
    return upload;
}

void FeedbackController::doCommit() {
    (void)m_feedbackTxt->endEditing(true);
    auto upload = commitParams();
    // The content is already trimmed, so a text of spaces alone stops here and sends nothing.
    if (upload.content.empty()) {
        WiFiUtil::showMessage("请输入意见反馈内容");
        return;
    }
    auto self = this->self<FeedbackController>();
    m_busy.show(view());
    // The class name is needed: the local variable upload hides the method of the same name.
    FeedbackController::upload(
        upload, platform::bindWeak(self, &FeedbackController::commitDidSucceed),
        platform::bindWeak(self, [](FeedbackController& me, const platform::Error& error) {
            me.m_busy.hide();
            WiFiUtil::showMessage(error.description);
        }));
}

void FeedbackController::pushFeedbackList() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(
                                    "feedbackListController"),
                                true);
}

void FeedbackController::commitDidSucceed() {
    m_busy.hide();
    // The references go at once; text, photos and saved draft stay until the alert's button is
    // tapped. The form is then emptied before the list opens, so coming back shows a blank one.
    urls().clear();
    auto alert = platform::Alert::create("提示", "意见已提交，请耐心等待回复");
    alert->addButton("确定", platform::AlertActionStyle::Default, self<FeedbackController>(),
                     [](FeedbackController& me) {
                         me.clearForm();
                         me.deleteCache();
                         me.pushFeedbackList();
                     });
    alert->show();
}

// Brings the form back to its first state, with one empty slot and the tip. It leaves the
// references alone, as commitDidSucceed has already cleared them.
void FeedbackController::clearForm() {
    for (int slot = 0; slot < FeedbackDraft::kSlots; ++slot) {
        m_images[slot] = nullptr;
        showImage(slot);
        m_imgBtns[slot]->setHidden(slot > 0);
    }
    m_feedbackTxt->setText("");
    m_inputTips->setHidden(false);
}

void FeedbackController::doSave() {
    m_busy.show(view(), "保存中");
    saveCaches();
}

void FeedbackController::saveCaches() {
    FeedbackDraft draft;
    // The text is kept as typed, spaces included, whereas commitParams trims it.
    draft.text = m_feedbackTxt->text();
    draft.images = m_images;
    draft.imgUrls = m_imgUrls;
    if (auto written = draft.save(); !written.ok()) WiFiUtil::showMessage("缓存出错，请稍候再试");
    m_busy.hide();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void FeedbackController::deleteCache() {
    FeedbackDraft::remove();
}

void FeedbackController::doBack() {
    // Cancels a running upload before leaving. This way out writes no draft.
    cancelRequests();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

} // namespace veltrox
