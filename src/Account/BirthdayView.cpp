/*
 * Builds a fixed 292 by 175 card and passes its taps to a weakly held delegate, together with the
 * date text it keeps in `birthday`. updateUI sets that text and the button titles; the card never
 * edits the date itself, so a newly picked date has to come back through updateUI before it is
 * shown or saved. Once the delegate is gone, taps do nothing.
 */
#include "Account/BirthdayView.h"

#include "Common/Views/ScreenKit.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace veltrox {

namespace {

// Uses the main run loop's clock and yields the dashed form that splitDash takes apart.
std::string today() {
    return platform::Dates::format(platform::RunLoop::main().now(), "yyyy-MM-dd");
}

// Starts with one empty part and opens another at each dash, so "1990-05-07" gives "1990", "05",
// "07", an empty text gives one empty part, and "1990--07" still gives three with the middle one
// empty.
std::vector<std::string> splitDash(const std::string& text) {
    std::vector<std::string> parts{{}};
    for (char c : text) {
        if (c == '-')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

std::shared_ptr<BirthdayView> BirthdayView::create() {
    auto view = std::shared_ptr<BirthdayView>(new BirthdayView());
    // Runs after construction because build() hands out self<BirthdayView>() as the button target,
    // which needs the owning shared_ptr to exist.
    view->build();
    return view;
}

BirthdayView::BirthdayView() : View({0, 0, 292, 175}) {
    setBackgroundColor(platform::Color::white());
    setCornerRadius(8);
    setTag(cardTag);
}

void BirthdayView::build() {
    auto title = platform::Label::create({0, 12, 292, 22}, "生日");
    title->setTextAlignment(platform::TextAlignment::Center);
    addSubview(title);
    auto make = [this](platform::Rect frame, const std::string& text) {
        auto button = platform::Button::create(platform::ButtonType::Custom, frame);
        button->setTitle(text);
        button->setTitleColor(platform::Color::black());
        addSubview(button);
        return button;
    };
    yearBtn = make({20, 55, 100, 40}, "年");
    monthBtn = make({130, 55, 66, 40}, "月");
    dayBtn = make({206, 55, 66, 40}, "日");
    yearBtn->setAccessibilityIdentifier("birthYear");
    monthBtn->setAccessibilityIdentifier("birthMonth");
    dayBtn->setAccessibilityIdentifier("birthDay");
    saveBtn = make({20, 115, 252, 44}, "保存");
    saveBtn->setBackgroundColor(ScreenKit::green());
    saveBtn->setTitleColor(platform::Color::white());
    closeBtn = make({252, 4, 36, 36}, "");
    closeBtn->setImage(platform::Image::named("btn_close"));
    closeBtn->setAccessibilityIdentifier("birthdayClose");
    auto self = this->self<BirthdayView>();
    // The three date buttons share one action, so the delegate receives the whole date and not
    // which button was tapped.
    for (auto& button : {yearBtn, monthBtn, dayBtn})
        button->addTarget(self, platform::ControlEvent::TouchUpInside, &BirthdayView::doAction);
    saveBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &BirthdayView::doSave);
    closeBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &BirthdayView::doClose);
}

void BirthdayView::updateUI(const std::string& date) {
    saveBtn->setCornerRadius(8);
    for (auto& button : {yearBtn, monthBtn, dayBtn}) {
        button->setCornerRadius(5);
        button->setBorderWidth(1);
        button->setBorderColor(platform::Color::rgb(222, 222, 222));
    }
    birthday = date.empty() ? today() : date;
    auto parts = splitDash(birthday);
    // Guards the indexing below: "1990-05" gives two parts, and the buttons keep their previous
    // titles.
    if (parts.size() != 3) return; // the titles stay
    yearBtn->setTitle(parts[0]);
    monthBtn->setTitle(parts[1]);
    dayBtn->setTitle(parts[2]);
}

void BirthdayView::doAction() {
    if (auto target = delegate.lock()) target->birthdayViewDoAction(birthday);
}

void BirthdayView::doSave() {
    // Covers a save before updateUI has supplied a date.
    if (birthday.empty()) birthday = today();
    if (auto target = delegate.lock()) target->birthdayViewDoSave(birthday);
}

void BirthdayView::doClose() {
    if (auto target = delegate.lock()) target->birthdayViewDoClose();
}

} // namespace veltrox
