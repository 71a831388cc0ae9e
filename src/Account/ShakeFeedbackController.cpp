/*
 * Shows the last shake screenshot under a drawing layer, lets the user mark it and add a text, and
 * uploads both as feedback. viewDidLoad builds the layers in an order that decides what covers
 * what; the colour tray and the text box are then driven by the bottom buttons. The text lives in
 * `feedbackStr` and outlasts the box, whose views are created on opening and dropped on closing.
 * Sending draws the marks onto the screenshot at its full size and hands the result to
 * FeedbackController. Keyboard notifications are observed only between appearing and disappearing,
 * and they move the box if one is open.
 */
#include "Account/ShakeFeedbackController.h"

#include "Account/FeedbackController.h"
#include "Account/ShakeAndCutter.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace veltrox {

using platform::Button;
using platform::Color;
using platform::ControlEvent;
using platform::ControlState;
using platform::Rect;

namespace {
// The shift equals the tray's height, so the shown tray ends exactly where the bottom band begins:
// on a screen 568 points high it moves from y 518 to y 474 and ends at 518.
constexpr double kTrayShift = 44;
constexpr double kTrayHeight = 44;
constexpr double kBottomBand = 50; // the band of "画笔", the text button and "清除"
} // namespace

std::shared_ptr<ShakeFeedbackController> ShakeFeedbackController::create() {
    return std::shared_ptr<ShakeFeedbackController>(new ShakeFeedbackController());
}

Color ShakeFeedbackController::penColor(int index) {
    static const std::array<Color, kColors> colors{Color::rgb(253, 0, 0),    Color::rgb(0, 205, 108),
                                                   Color::rgb(40, 152, 252), Color::rgb(253, 152, 28),
                                                   Color::rgb(58, 205, 204), Color::rgb(153, 153, 153)};
    // at() checks the range, so an index outside 0..5 throws std::out_of_range and does not read
    // past the table.
    return colors.at(index);
}

Rect ShakeFeedbackController::drawerFrame(int resolutionHeight) {
    // Matches exact pixel heights only; any other height, 1334 for example, takes the default
    // frame. The frames share the top edge 81 and sides of roughly 9 to 16.
    switch (resolutionHeight) {
    case 960:
        return {58, 81, 205, 364};
    case 1136:
        return {39, 81, 243, 431};
    case 2208:
        return {49, 81, 315, 559};
    default:
        return {45, 81, 285, 506};
    }
}

void ShakeFeedbackController::viewDidLoad() {
    auto root = view();
    const auto& screen = platform::Screen::main();
    const auto bounds = screen.bounds();
    root->setBackgroundColor(Color::rgb(40, 40, 40));
    resolution_width = screen.pixelWidth();
    resolution_height = screen.pixelHeight();
    const Rect frame = drawerFrame(resolution_height);

    // The screenshot sits under the drawing layer, in the same rectangle.
    m_feedbackImg = platform::ImageView::create(frame);
    m_feedbackImg->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_feedbackImg->setAccessibilityIdentifier("shakeShot");
    // Without a screenshot (none taken, or its file set aside as damaged) the area stays dark.
    if (auto shot = ShakeAndCutter::screenshot()) m_feedbackImg->setImage(shot);
    root->addSubview(m_feedbackImg);

    auto self = this->self<ShakeFeedbackController>();
    // Creates a titled button and adds it to the root at once. The bottom ones therefore lie under
    // the tray and the band added later, until they are brought to the front below.
    auto bar = [&](const std::string& title, Rect rect, void (ShakeFeedbackController::*action)()) {
        auto btn = Button::create(platform::ButtonType::Custom, rect);
        btn->setTitle(title);
        btn->setTitleColor(Color::white());
        btn->addTarget(self, ControlEvent::TouchUpInside, action);
        root->addSubview(btn);
        return btn;
    };
    // The app's back arrow, where a navigation bar's would be.
    auto back = BackBarItem::button(ScreenKit::green());
    back->setFrame({10, 25, 44, 44});
    back->addTarget(self, ControlEvent::TouchUpInside, &ShakeFeedbackController::doBack);
    root->addSubview(back);
    bar("发送", {bounds.size.width - 70, 25, 60, 44}, &ShakeFeedbackController::doSend);
    const double bottomY = bounds.size.height - kBottomBand;
    auto pen = bar("画笔", {20, bottomY, 60, 44}, &ShakeFeedbackController::showColorBtn);
    auto clear =
        bar("清除", {bounds.size.width - 80, bottomY, 60, 44}, &ShakeFeedbackController::dismissColorBtn);
    m_txtBtn = bar("", {bounds.size.width / 2 - 22, bottomY, 44, 44}, &ShakeFeedbackController::showTxtView);
    m_txtBtn->setImage(platform::Image::named("btn_text"), ControlState::Normal);
    m_txtBtn->setImage(platform::Image::named("btn_text_pressed"), ControlState::Highlighted);
    m_txtBtn->setAccessibilityIdentifier("txtBtn");

    // The colour tray rests behind the opaque band of the bottom buttons and slides 44 points up,
    // just above them, when shown: hidden at rest, it never covers the buttons that close it.
    m_collectionBGView = platform::View::create({0, bottomY, bounds.size.width, kTrayHeight});
    m_collectionBGView->setBackgroundColor(Color::rgb(30, 30, 30));
    // The gap follows the pixel width so that the row fits: at 640 pixels it is 6 * 30 + 5 * 20 =
    // 280 points, which on a screen 320 points wide leaves a margin of 20 on each side. At 750
    // pixels the row is 330 points wide, otherwise 380.
    const double spacing = resolution_width == 640 ? 20 : resolution_width == 750 ? 30 : 40;
    const double rowWidth = kColors * 30 + (kColors - 1) * spacing;
    for (int i = 0; i < kColors; ++i) {
        auto btn = Button::create(platform::ButtonType::Custom,
                                  {(bounds.size.width - rowWidth) / 2 + i * (30 + spacing), 7, 30, 30});
        btn->setBackgroundColor(penColor(i));
        btn->setCornerRadius(15);
        btn->setImage(platform::Image::named("colorgou"), ControlState::Selected);
        btn->setAccessibilityIdentifier("shakeColor" + std::to_string(i + 1));
        // Captures the index by value, because `i` is gone by the time a pen is tapped.
        btn->addTarget(self, ControlEvent::TouchUpInside,
                       [i](ShakeFeedbackController& me) { me.btnOnClick(i); });
        m_collectionBGView->addSubview(btn);
        m_btns[i] = btn;
    }
    root->addSubview(m_collectionBGView);
    // Added after the tray and in the root's own colour, so it hides the resting tray without
    // being noticeable itself.
    auto band = platform::View::create({0, bottomY, bounds.size.width, kBottomBand});
    band->setBackgroundColor(root->backgroundColor());
    root->addSubview(band);
    // These three were added before the opaque band and would stay hidden behind it.
    for (const auto& button : {pen, clear, m_txtBtn})
        root->bringSubviewToFront(button);

    // The flag is set as soon as the hint is put up, not when it goes, so leaving the screen early
    // does not bring it back. Without installed flags there is no hint.
    if (auto flags = ShakeAndCutter::flags(); flags && !flags->shakeTipsFlg()) {
        flags->setShakeTipsFlg(true);
        m_tipsView = platform::View::create(bounds);
        m_tipsView->setBackgroundColor(Color::black().withAlpha(0.6));
        m_tipsView->setAccessibilityIdentifier("shakeTips");
        auto tips = platform::ImageView::create({0, 0, 150, 150});
        tips->setImageNamed("shake_tips");
        tips->setCenter({bounds.size.width / 2, bounds.size.height / 2});
        m_tipsView->addSubview(tips);
        root->addSubview(m_tipsView);
        m_tipsTimer = platform::Timer::scheduled(kTipsSeconds, platform::Repeats::No, self,
                                                 &ShakeFeedbackController::clearTipsView);
    }

    m_drawerView = PIDrawerView::create(frame);
    m_drawerView->setBackgroundColor(Color::clear());
    m_drawerView->setAccessibilityIdentifier("shakeDrawer");
    // Inserted below the tray and not simply added on top: the tray can then slide over the
    // drawing, and the band, the buttons and the hint stay above it too. The screenshot was added
    // earlier and stays underneath.
    root->insertSubview_belowSubview(m_drawerView, m_collectionBGView);
    m_drawerView->setDrawingMode(PIDrawerView::kModeDraw);
    // Preselects the first pen. This has to come last, because btnOnClick uses the pen buttons and
    // the drawing layer without a null check.
    btnOnClick(0);
}

void ShakeFeedbackController::viewWillAppear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(weak_from_this()); // a second appearance must not observe twice
    auto self = this->self<ShakeFeedbackController>();
    center.addObserver(self, platform::KeyboardWillShowNotification,
                       &ShakeFeedbackController::keyboardWillShow);
    center.addObserver(self, platform::KeyboardWillHideNotification,
                       &ShakeFeedbackController::keyboardWillHide);
}

void ShakeFeedbackController::viewWillDisappear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    platform::NotificationCenter::defaultCenter().removeObserver(weak_from_this());
}

// While the keyboard shows, the box's lower edge sits 10 points above it.
void ShakeFeedbackController::keyboardWillShow(const platform::Notification& notification) {
    double keyboardHeight = platform::Keyboard::endFrameHeightOf(notification.userInfo);
    // A notification with no keyboard height leaves the box where it is.
    if (keyboardHeight == 0) return;
    const auto bounds = platform::Screen::main().bounds();
    const double w = bounds.size.width, h = bounds.size.height;
    // Subtracts the box height (0.6 of the width), the keyboard and the gap. On a 320 x 568 screen
    // with a keyboard of 216 the box is 192 high and goes to y 150; it ends at 342, and the
    // keyboard starts at 352.
    moveTextBox(h - 0.6 * w - keyboardHeight - 10, platform::Keyboard::durationOf(notification.userInfo));
}

void ShakeFeedbackController::keyboardWillHide(const platform::Notification& notification) {
    const auto bounds = platform::Screen::main().bounds();
    const double w = bounds.size.width, h = bounds.size.height;
    // Returns to the centred position that showTxtView starts from, y 188 on a 320 x 568 screen.
    moveTextBox((h - 0.6 * w) / 2, platform::Keyboard::durationOf(notification.userInfo));
}

void ShakeFeedbackController::moveTextBox(double y, double duration) {
    auto box = m_fbtView;
    // The observers stay active while no text box is open, so there may be nothing to move.
    if (!box) return;
    const double w = platform::Screen::main().bounds().size.width;
    platform::AnimationOptions options;
    options.duration = duration;
    // The closure holds its own pointer to the box, so closing it, which resets `m_fbtView`,
    // cannot leave the animation with a dead view.
    platform::ViewAnimation::run(options, [box, y, w] { box->setFrame({0, y, w, 0.6 * w}); });
}

void ShakeFeedbackController::viewDidDisappear(bool) {
    // Reopens the way for the next shake. It waits until the screen has disappeared, so a shake
    // during the transition is still refused by motionEnded.
    if (auto flags = ShakeAndCutter::flags()) flags->setShake(false);
}

void ShakeFeedbackController::clearTipsView() {
    if (m_tipsView) m_tipsView->removeFromSuperview();
    m_tipsView = nullptr;
}

void ShakeFeedbackController::btnOnClick(int index) {
    // Deselects every pen first, so exactly one is marked afterwards and no record of the previous
    // pen is needed.
    for (auto& btn : m_btns)
        btn->setSelected(false);
    m_btns.at(index)->setSelected(true);
    m_drawerView->setSelectedColor(penColor(index));
}

void ShakeFeedbackController::moveTray(bool show) {
    auto tray = m_collectionBGView;
    auto frame = tray->frame();
    frame.origin.x = 0;
    // The move is relative to the current frame, so calls must alternate between showing and
    // hiding: two shows in a row would lift the tray 88 points. The callers keep to this by
    // checking `m_isDraw`.
    frame.origin.y += show ? -kTrayShift : kTrayShift;
    platform::AnimationOptions options;
    options.duration = 0.3;
    platform::ViewAnimation::run(options, [tray, frame] { tray->setFrame(frame); });
    // Changes when the slide starts, not when it ends, so a tap during the animation already asks
    // for the opposite direction.
    m_isDraw = show;
}

void ShakeFeedbackController::showColorBtn() {
    moveTray(!m_isDraw);
}

// Wipes the drawing and nothing else; the tray, the chosen pen and the text stay as they are.
void ShakeFeedbackController::dismissColorBtn() {
    m_drawerView->clear();
}

void ShakeFeedbackController::showTxtView() {
    const auto bounds = platform::Screen::main().bounds();
    const double w = bounds.size.width, h = bounds.size.height;
    m_txtView = platform::View::create(bounds);
    m_txtView->setBackgroundColor(Color::black().withAlpha(0.8));
    // The full-screen button goes in before the box and so lies under it: the text view and the
    // save button get their own taps, while the button takes those above and below the box.
    auto outside = Button::create(platform::ButtonType::Custom, bounds);
    outside->setAccessibilityIdentifier("fbtViewClose");
    auto self = this->self<ShakeFeedbackController>();
    outside->addTarget(self, ControlEvent::TouchUpInside, &ShakeFeedbackController::fbtViewDoClose);
    m_txtView->addSubview(outside);

    m_fbtView = platform::View::create({0, (h - 0.6 * w) / 2, w, 0.6 * w});
    m_fbtView->setAccessibilityIdentifier("fbtView");
    auto box = m_fbtView;
    auto bg = platform::View::create({15, 0, w - 30, 0.6 * w});
    bg->setBackgroundColor(Color::white());
    bg->setCornerRadius(10);
    box->addSubview(bg);
    m_feedbackText = platform::TextView::create({25, 10, w - 50, 0.6 * w - 64});
    m_feedbackText->setTextColor(Color::rgb(100, 100, 100));
    m_feedbackText->setAccessibilityIdentifier("fbtText");
    m_feedbackText->setDelegate(self);
    box->addSubview(m_feedbackText);
    m_tipsLabel = platform::Label::create({30, 16, w - 60, 20}, "请描述您遇到的问题");
    m_tipsLabel->setTextColor(Color::rgb(170, 170, 170));
    box->addSubview(m_tipsLabel);
    auto save = Button::create(platform::ButtonType::Custom, {w / 2 - 40, 0.6 * w - 50, 80, 40});
    save->setTitle("保存");
    save->setTitleColor(Color::rgb(40, 152, 252));
    save->addTarget(self, ControlEvent::TouchUpInside,
                    [](ShakeFeedbackController& me) { me.closeAndSave(me.m_feedbackText->text()); });
    box->addSubview(save);
    m_txtView->addSubview(box);
    view()->addSubview(m_txtView);

    // The box shows the trimmed text, while `feedbackStr` stays as it was typed. A kept text of
    // spaces alone therefore opens as an empty box with the hint visible.
    auto kept = platform::Text::trimWhitespace(feedbackStr);
    m_feedbackText->setText(kept);
    if (!kept.empty()) m_tipsLabel->setHidden(true);
    // An open tray is put away when the text box opens; the check matters because hiding a resting
    // tray would push it a further 44 points down.
    if (m_isDraw) moveTray(false);
}

bool ShakeFeedbackController::textView_shouldChangeTextInRange_replacementText(
    platform::TextView& textView, platform::TextRange range, const std::string& replacement) {
    // Lengths are counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two. Replacing 3 units of a 10-unit text with 5 gives 10 - 3 + 5 = 12,
    // which is compared with the limit. The min keeps the unsigned subtraction from wrapping when
    // the range is longer than the text.
    const size_t current = platform::Text::utf16Length(textView.text());
    return current - std::min(range.length, current) + platform::Text::utf16Length(replacement) <=
           FeedbackController::kMaxLength;
}

void ShakeFeedbackController::textViewDidBeginEditing(platform::TextView&) {
    if (m_tipsLabel) m_tipsLabel->setHidden(true);
}

void ShakeFeedbackController::textViewDidEndEditing(platform::TextView& textView) {
    // Only a truly empty text brings the hint back; spaces keep it hidden, since the hint would
    // otherwise lie over typed content.
    if (m_tipsLabel && textView.text().empty()) m_tipsLabel->setHidden(false);
}

void ShakeFeedbackController::fbtViewDoClose() {
    // The keyboard is dismissed while the fields are still set, because ending the edit can call
    // back into textViewDidEndEditing and keyboardWillHide. The fields are reset afterwards, which
    // also makes a second call harmless. `feedbackStr` is not written here, so closing by a tap
    // outside the box drops unsaved typing.
    if (m_feedbackText) (void)m_feedbackText->resignFirstResponder();
    if (m_txtView) m_txtView->removeFromSuperview();
    m_txtView = nullptr;
    m_fbtView = nullptr;
    m_feedbackText = nullptr;
    m_tipsLabel = nullptr;
}

void ShakeFeedbackController::closeAndSave(const std::string& text) {
    feedbackStr = text;
    // The icon tells whether there is visible text: saving spaces alone shows the empty icon,
    // although `feedbackStr` keeps them.
    const bool texted = !platform::Text::trimWhitespace(text).empty();
    m_txtBtn->setImage(platform::Image::named(texted ? "btn_texted" : "btn_text"), ControlState::Normal);
    m_txtBtn->setImage(platform::Image::named(texted ? "btn_texted_pressed" : "btn_text_pressed"),
                       ControlState::Highlighted);
    // Comes last, because closing releases the text view whose text was passed in.
    fbtViewDoClose();
}

std::shared_ptr<platform::Image> ShakeFeedbackController::composedImage() const {
    auto shot = m_feedbackImg->image();
    // Without a screenshot there is no picture at all, even if something was drawn.
    if (!shot) return nullptr;
    const platform::Size size = shot->size();
    // The screenshot has scale 1, so its size in points is its pixel size; the canvas multiplies
    // it by the screen's scale to keep the strokes sharp. A 320 x 568 shot on a screen of scale 2
    // gives 640 x 1136 pixels.
    platform::Canvas canvas(size, platform::Screen::main().scale(), platform::Opacity::Opaque);
    canvas.drawImage(*shot, {{0, 0}, size});
    // Drawn second, so the strokes lie on top, and stretched from the smaller layer to the whole
    // shot: a layer of 243 x 431 grows about 1.32 times to cover 320 x 568.
    if (auto drawing = m_drawerView->drawing()) canvas.drawImage(*drawing, {{0, 0}, size});
    return canvas.makeImage();
}

void ShakeFeedbackController::doSend() {
    FeedbackController::Upload upload;
    upload.content = feedbackStr;
    // Stays empty when there is no composed picture or its JPEG encoding fails; the text is then
    // sent without a picture and the upload is not stopped.
    FeedbackController::Bytes img1;
    if (auto composed = composedImage())
        if (auto jpeg = composed->jpegData(0.5); jpeg.ok()) img1 = std::move(jpeg).value();
    // All three image names are passed each time; this screen has one picture, so the last two are
    // empty.
    upload.images = {{"img1", std::move(img1)}, {"img2", {}}, {"img3", {}}};

    auto self = this->self<ShakeFeedbackController>();
    // The overlay goes up before the upload starts, since both callbacks hide it and neither may
    // run ahead of it.
    m_busy.show(view());
    FeedbackController::upload(
        upload,
        platform::bindWeak(self,
                           [](ShakeFeedbackController& me) {
                               me.m_busy.hide();
                               WiFiUtil::showMessage("反馈成功");
                               if (auto nav = me.navigationController()) nav->popViewControllerAnimated(true);
                           }),
        platform::bindWeak(self, [](ShakeFeedbackController& me, const platform::Error& error) {
            // A failure leaves the screen open with its drawing and text, so the user can send
            // again without redoing them.
            me.m_busy.hide();
            WiFiUtil::showMessage(error.description);
        }));
}

void ShakeFeedbackController::doBack() {
    // Requests are cancelled before the pop, so leaving the screen also gives up an upload that is
    // still running.
    FeedbackController::cancelRequests();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

} // namespace veltrox
