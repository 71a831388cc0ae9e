/*
 * Builds a fixed-size card of three choices and keeps the chosen value in one string, `sex`. Taps
 * and updateUI both go through choose, which sets that string together with the selected state of
 * the six choice controls, so what is shown and what is saved come from the same value. Saving and
 * closing only notify the weakly held delegate; the card does not remove itself. create runs build
 * after the constructor, because the control targets need a shared pointer to the finished object.
 */
#include "Account/SexView.h"

#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<SexView> SexView::create() {
    auto view = std::shared_ptr<SexView>(new SexView());
    view->build();
    return view;
}

SexView::SexView() : View({0, 0, 307, 187}) {}

void SexView::build() {
    sexMainView = platform::View::create(bounds());
    sexMainView->setBackgroundColor(platform::Color::white());
    addSubview(sexMainView);
    auto title = platform::Label::create({0, 12, 307, 22}, "性别");
    title->setTextAlignment(platform::TextAlignment::Center);
    sexMainView->addSubview(title);
    auto self = this->self<SexView>();
    // `button` and `image` hold the addresses of member fields, so one loop body can create the
    // pairs and store each control in its own field.
    struct Choice {
        const char* value;
        const char* id;
        std::shared_ptr<platform::Button>* button;
        std::shared_ptr<platform::Button>* image;
        double x;
    };
    for (const Choice& choice : {Choice{"男", "sexMale", &maleBtn, &maleImage, 20},
                                 Choice{"女", "sexFemale", &femaleBtn, &femaleImage, 115},
                                 Choice{"保密", "sexSecret", &secretBtn, &secretImage, 210}}) {
        auto image = platform::Button::create(platform::ButtonType::Custom, {choice.x, 60, 24, 24});
        image->setImage(platform::Image::named("sex_unselected"));
        image->setImage(platform::Image::named("sex_selected"), platform::ControlState::Selected);
        // The text button starts 2 points after its 24-point mark: for "男" the mark spans x 20 to
        // 44 and the button 46 to 98, which leaves 17 points before the next mark at 115.
        auto button = platform::Button::create(platform::ButtonType::Custom, {choice.x + 26, 52, 52, 40});
        button->setTitle(choice.value);
        button->setTitleColor(platform::Color::black());
        button->setAccessibilityIdentifier(choice.id);
        image->setAccessibilityIdentifier(std::string(choice.id) + "Mark");
        // The handlers run long after the loop has ended, so they capture a string of their own
        // and not a reference to `choice`.
        std::string value = choice.value;
        for (auto& control : {image, button}) {
            control->addTarget(self, platform::ControlEvent::TouchUpInside,
                               [value](SexView& view) { view.choose(value); });
            sexMainView->addSubview(control);
        }
        *choice.button = button;
        *choice.image = image;
    }
    saveBtn = platform::Button::create(platform::ButtonType::Custom, {20, 125, 267, 44});
    saveBtn->setTitle("保存");
    saveBtn->setBackgroundColor(ScreenKit::green());
    saveBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &SexView::doSave);
    closeBtn = platform::Button::create(platform::ButtonType::Custom, {267, 4, 36, 36});
    closeBtn->setImage(platform::Image::named("btn_close"));
    closeBtn->setAccessibilityIdentifier("sexClose");
    closeBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &SexView::doClose);
    sexMainView->addSubview(saveBtn);
    sexMainView->addSubview(closeBtn);
}

void SexView::choose(const std::string& value) {
    sex = value;
    maleBtn->setSelected(value == "男");
    femaleBtn->setSelected(value == "女");
    // Secret is the fallback and not a match on "保密": an empty or unknown text selects it, while
    // `sex` keeps the text as given until doSave.
    secretBtn->setSelected(value != "男" && value != "女");
    // The marks copy the state of their buttons, so the two controls of a choice cannot disagree.
    maleImage->setSelected(maleBtn->isSelected());
    femaleImage->setSelected(femaleBtn->isSelected());
    secretImage->setSelected(secretBtn->isSelected());
}

void SexView::updateUI(const std::string& value) {
    sexMainView->setCornerRadius(8);
    saveBtn->setCornerRadius(8);
    choose(value);
    sex = value;
}

void SexView::doSave() {
    // Turns the fallback into a real value before it leaves the card: after updateUI("") the card
    // shows secret, and saving reports "保密", not an empty text.
    if (sex != "男" && sex != "女") sex = "保密";
    if (auto target = delegate.lock()) target->sexViewDoSave(sex);
}

void SexView::doClose() {
    if (auto target = delegate.lock()) target->sexViewDoClose();
}

} // namespace veltrox
