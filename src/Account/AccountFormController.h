// The base of the account forms (log-on, registration, password recovery, phone and password
// change): builds fields and buttons in code and carries what the forms share.
//
// - Typing limits: each field registered with a limit refuses an edit past it (AccountForm).
// - Show-password toggles: an edit of a password field shows its toggle while the field holds text;
//   starting to edit shows a toggle only for its own field with text; the clear button hides the
//   field's toggle; the return key closes the keyboard and hides every toggle. Tapping a toggle
//   flips it, and its field shows clear text exactly while the toggle is selected.
// - Keyboard shift: on a short screen (pixel height below the form's threshold) starting to edit a
//   field with an offset moves the view's centre up by it; ending an edit moves the view back to
//   its resting place (restoreAfterEditing). Each move is a 0.2 s linear animation.
// - Busy overlay "加载中" while a request runs; dropped once it has hidden. Failures as a toast.
// - The code button (CodeCountdown) for the forms that ask for an SMS code.
#pragma once

#include "Account/AccountForm.h"
#include "Account/CodeCountdown.h"
#include "Common/Views/BusyOverlay.h"
#include "Service/ServiceCallbacks.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class AccountFormController : public platform::ViewController,
                              public platform::TextFieldDelegate,
                              public platform::GestureRecognizerDelegate {
public:
    static constexpr double shiftDuration = 0.2;
    static constexpr const char* busyText = "加载中";

protected:
    AccountFormController() = default;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Set-up helpers (from viewDidLoad).
    // The titled top of the registration and recovery forms: phone, code with its button, password
    // with its toggle.
    struct CodeFields {
        std::shared_ptr<platform::TextField> phone, code, password;
        std::shared_ptr<platform::Button> toggle;
    };
    // `codeAction` is a method of the form's own class, called while the form lives.
    template <typename T>
    CodeFields addCodeForm(const std::string& title, const std::string& passwordPlaceholder,
                           void (T::*codeAction)()) {
        auto fields = addCodeFormFields(title, passwordPlaceholder);
        addCodeButton(fields.code, codeAction);
        addPasswordFields(fields, passwordPlaceholder);
        return fields;
    }
    std::shared_ptr<platform::TextField> addField(const std::string& placeholder, double y, size_t limit,
                                                  bool secure = false);
    // The show-password toggle beside `field`, hidden until the field holds text.
    std::shared_ptr<platform::Button> addToggle(const std::shared_ptr<platform::TextField>& field);
    // A button of the form calling `action`, a method of the form's own class, while the form lives.
    template <typename T>
    std::shared_ptr<platform::Button> addButton(const std::string& title, platform::Rect frame,
                                                void (T::*action)()) {
        auto button = addButton(title, frame);
        button->addTarget(self<T>(), platform::ControlEvent::TouchUpInside, action);
        return button;
    }
    std::shared_ptr<platform::Button> addButton(const std::string& title, platform::Rect frame);
    std::shared_ptr<platform::Label> addLabel(const std::string& text, double y);
    // A one-pixel line across the form at `y`.
    void addHairline(double y);
    // The code button of this form, with its countdown, at the right end of `codeField`'s row; the
    // field is narrowed to end where the button starts, so a tap on the field always reaches it.
    template <typename T>
    std::shared_ptr<platform::Button> addCodeButton(const std::shared_ptr<platform::TextField>& codeField,
                                                    void (T::*action)()) {
        auto button = addCodeButton(codeField);
        button->addTarget(self<T>(), platform::ControlEvent::TouchUpInside, action);
        return button;
    }
    std::shared_ptr<platform::Button> addCodeButton(const std::shared_ptr<platform::TextField>& codeField);
    // Decides once whether the form is short enough to move while editing; remembers the centre.
    void setUpKeyboardShift(int pixelThreshold);
    void setShift(const std::shared_ptr<platform::TextField>& field, double offset);
    // Where the view goes when an edit ends: its top edge at y = 64 unless a form says otherwise.
    virtual void restoreAfterEditing();
    // The navigation controller's swipe-back gesture, with this form as its delegate, and a back
    // button that runs doBack.
    void enableSwipeBack();

    // Form actions.
    static std::string trimmed(const std::shared_ptr<platform::TextField>& field);
    void resign(const std::vector<std::shared_ptr<platform::TextField>>& fields);
    void hideToggles();
    // Shows `toast` and answers true when there is one.
    static bool refuse(const AccountForm::Toast& toast);
    void showBusy();
    void hideBusy();
    static void showFailure(const platform::Error& error);
    // An alert "提示" with one button "确定" running `then`.
    static void showNotice(const std::string& message, std::function<void()> then);
    // Cancels every pending API request, then pops the form.
    void doBack();
    void popAnimated();
    // Sends one request of the form behind the busy overlay. `accepted` runs with the answer while
    // the form still exists (bind it to the form: platform::bindWeak(self<T>(), &T::didFinish)), or
    // also once it has gone when the answer changes the account on the phone (WhenGone::Apply; it
    // must then not touch the form); a failure shows its toast and leaves the form as it is.
    using Operation = std::function<void(Success<nlohmann::json>, Failure)>;
    enum class WhenGone { Skip, Apply };
    void submit(const Operation& operation, std::function<void(const nlohmann::json&)> accepted,
                WhenGone whenGone = WhenGone::Skip);
    // The notice `message`, whose button pops the form.
    void noticeThenPop(const std::string& message);
    // The application's first window in the light grey of the forms.
    static void paintWindowBackground();
    // A label with the phone number of the session (the user default "phoneNo").
    std::shared_ptr<platform::Label> addCurrentPhoneLabel(double y);
    // Asks for an SMS code for `phone` (after the form's checks), then starts the countdown.
    void requestCode(AccountForm::CodeForm form, const std::string& phone,
                     std::vector<std::shared_ptr<platform::TextField>> resignAfter);

    int32_t height = 0;
    bool upFlg = false;
    platform::Point defaultCenter;
    BusyOverlay m_busy;
    CodeCountdown countdown;

private:
    // Text-field delegate: typing limits, toggles, keyboard shift.
    bool textField_shouldChangeCharactersInRange_replacementString(platform::TextField& field,
                                                                   platform::TextRange range,
                                                                   const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

    // Closes the keyboard (a tap on the form's background).
    void endEditing();

    // The two halves of addCodeForm around its code button.
    CodeFields addCodeFormFields(const std::string& title, const std::string& passwordPlaceholder);
    void addPasswordFields(CodeFields& fields, const std::string& passwordPlaceholder);

    struct FieldRule {
        std::weak_ptr<platform::TextField> field;
        size_t limit = 0;
        std::weak_ptr<platform::Button> toggle;
        std::optional<double> shift;
    };
    FieldRule* rule(const platform::TextField& field);
    void moveView(std::function<void()> change);

    std::vector<FieldRule> m_rules;
};

} // namespace veltrox
