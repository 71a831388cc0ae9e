// The shake-feedback screen: the screenshot taken by the shake, a drawing layer over it with six
// pen colours, a short text, and the upload of the marked screenshot as one feedback item.
// On screen: the screenshot "shakeShot", the drawing layer "shakeDrawer", the pens "shakeColor1".."6",
// the text button "txtBtn", the first-run hint "shakeTips", and while the text box is open (centred,
// or 10 points above the keyboard while one shows) the box "fbtView" with its text "fbtText" and the
// dark surround "fbtViewClose".
#pragma once

#include "Account/PIDrawerView.h"
#include "Common/Views/BusyOverlay.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <array>

namespace veltrox {

class ShakeFeedbackController : public platform::ViewController, public platform::TextViewDelegate {
public:
    static constexpr int kColors = 6;
    static constexpr double kTipsSeconds = 2.0;
    static std::shared_ptr<ShakeFeedbackController> create();
    static platform::Color penColor(int index); // 0..5
    // The drawing layer's frame for a screen `resolutionHeight` pixels high.
    static platform::Rect drawerFrame(int resolutionHeight);

protected:
    ShakeFeedbackController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool textView_shouldChangeTextInRange_replacementText(platform::TextView&, platform::TextRange,
                                                          const std::string&) override;
    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;
    // The screenshot with the drawing scaled onto all of it, at the screen's scale.
    std::shared_ptr<platform::Image> composedImage() const;
    void doBack();
    void doSend();
    void showColorBtn();
    void dismissColorBtn();
    void showTxtView();
    void btnOnClick(int index); // btn1OnClick..btn6OnClick for 0..5
    void closeAndSave(const std::string& text);
    void fbtViewDoClose();
    void clearTipsView();
    void moveTray(bool show);
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void moveTextBox(double y, double duration);

    std::shared_ptr<platform::ImageView> m_feedbackImg;
    std::shared_ptr<platform::View> m_collectionBGView;
    std::shared_ptr<platform::Button> m_txtBtn;
    std::shared_ptr<PIDrawerView> m_drawerView;
    BusyOverlay m_busy;
    std::array<std::shared_ptr<platform::Button>, kColors> m_btns;
    std::string feedbackStr;
    int32_t resolution_width = 0;
    int32_t resolution_height = 0;
    bool m_isDraw = false;
    std::shared_ptr<platform::View> m_txtView;
    std::shared_ptr<platform::View> m_fbtView;
    std::shared_ptr<platform::TextView> m_feedbackText;
    std::shared_ptr<platform::Label> m_tipsLabel;
    std::shared_ptr<platform::View> m_tipsView;
    std::shared_ptr<platform::Timer> m_tipsTimer;
};

} // namespace veltrox
