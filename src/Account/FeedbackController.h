// The feedback form: a message of at most 500 UTF-16 units, up to three photos from the camera or
// the album, a draft kept in the caches folder, and the upload of all of it as one feedback item.
#pragma once

#include "Account/FeedbackDraft.h"
#include "Common/Views/BusyOverlay.h"
#include "platform/device/ImagePickerController.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <map>
#include <vector>

namespace veltrox {

class FeedbackController : public platform::ViewController,
                           public platform::TextViewDelegate,
                           public platform::ImagePickerControllerDelegate,
                           public platform::GestureRecognizerDelegate {
public:
    static constexpr size_t kMaxLength = 500;
    using Bytes = std::vector<uint8_t>;
    // The upload's parts: "content" and "img1".."img3" (JPEG at quality 0.5, empty for an empty slot).
    struct Upload {
        std::string content;
        std::map<std::string, Bytes> images;
    };

    static std::shared_ptr<FeedbackController> create();
    // Hands `upload` to the user service's feedback call.
    static void upload(const Upload& upload, std::function<void()> success,
                       std::function<void(const platform::Error&)> failure);
    // Cancels the user service's requests under way (leaving a feedback screen).
    static void cancelRequests();

protected:
    FeedbackController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Text view
    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;
    bool textView_shouldChangeTextInRange_replacementText(platform::TextView&, platform::TextRange,
                                                          const std::string&) override;
    // Image picker
    void imagePickerController_didFinishPickingMediaWithInfo(platform::ImagePickerController&,
                                                             const platform::PickedMedia&) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    void doCommit();
    void doSave();
    void doBack();
    void addImg(int slot); // addImg1..addImg3 for slot 0..2
    void deleteImg(int slot);
    Upload commitParams() const;
    void selectPicture();
    void presentPicker(platform::ImagePickerSourceType source);
    void saveCaches();
    void deleteCache();
    void dismissKeyBoard();
    void showImage(int slot);
    void restoreDraft();
    void commitDidSucceed();
    // The user's feedback list ("feedbackListController") pushed over this screen.
    void pushFeedbackList();
    void clearForm();
    std::vector<std::string>& urls();

    std::shared_ptr<platform::Label> m_inputTips;
    std::shared_ptr<platform::TextView> m_feedbackTxt;
    std::array<std::shared_ptr<platform::Button>, FeedbackDraft::kSlots> m_imgBtns;
    std::array<std::shared_ptr<platform::ImageView>, FeedbackDraft::kSlots> m_imgViews; // in the buttons
    std::shared_ptr<platform::Button> m_commitBtn, m_saveBtn, m_listBtn;
    std::array<std::shared_ptr<platform::Image>, FeedbackDraft::kSlots> m_images;
    int32_t m_imgIndex = 0;
    BusyOverlay m_busy;
    std::optional<std::vector<std::string>> m_imgUrls;
    std::shared_ptr<platform::View> m_flgView;
};

} // namespace veltrox
