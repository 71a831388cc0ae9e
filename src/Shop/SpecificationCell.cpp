/*
 * Lays out specification names with their values as buttons and keeps the choice made from them.
 * updateViewsWithDict rebuilds the labels and buttons, `keyList` and `defSpeDict` together; a
 * button's tag is an index into `keyList`, which is how selectSpecification finds the name a
 * tapped value belongs to. A tap changes only `defSpeDict` and tells the delegate. Colours change
 * with the next updateViewsWithDict, whose "def" replaces the choice recorded by taps.
 */
#include "Shop/SpecificationCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Shop/ShopChrome.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace veltrox {

namespace {

// Used both to measure and to draw, so that button and label widths fit their texts.
constexpr double kFontSize = 15;

double screenWidth() {
    return platform::Screen::main().bounds().width();
}

// Compares through textOf, which also makes the button titles, so both sides are in the same form.
bool listHolds(const nlohmann::json& list, const std::string& value) {
    return std::any_of(list.begin(), list.end(),
                       [&](const nlohmann::json& item) { return ModelFill::textOf(item) == value; });
}

} // namespace

std::shared_ptr<SpecificationCell> SpecificationCell::loadFromNib() {
    auto cell = std::shared_ptr<SpecificationCell>(new SpecificationCell());
    cell->build();
    return cell;
}

SpecificationCell::SpecificationCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

void SpecificationCell::build() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_bottomLine = platform::View::create();
    m_bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    addSubview(m_bottomLine);
    bottomLineHeight = platform::LayoutConstraint::create("bottomLineHeight", ScreenKit::hairline());
    bottomLineLeading = platform::LayoutConstraint::create("bottomLineLeading", 0);
    addConstraint(bottomLineHeight);
    addConstraint(bottomLineLeading);
}

double SpecificationCell::getWidthWithString(const std::string& text) {
    return ShopChrome::textWidth(text, kFontSize);
}

void SpecificationCell::updateViewsWithDict(const nlohmann::json& dict) {
    nlohmann::json all = ModelFill::valueOf(dict, "all");
    if (all.is_null()) {
        usedHeight += 15;
        return;
    }
    // Only the views of the last layout are in `m_laidOut`, so the bottom line stays. Without this
    // step the old buttons would remain under the new ones, with tags meant for the old `keyList`.
    for (const auto& view : m_laidOut)
        view->removeFromSuperview();
    m_laidOut.clear();
    usedHeight = 0;
    usedWidth = 0;
    keyList.clear();
    nlohmann::json def = ModelFill::valueOf(dict, "def");
    // Must be an object, because selectSpecification writes to it by name and a JSON array would
    // throw on a text key.
    defSpeDict = def.is_object() ? def : nlohmann::json::object();
    nlohmann::json available = ModelFill::valueOf(dict, "showSpecifications");
    double width = screenWidth();
    auto self = this->self<SpecificationCell>();
    int k = 0;
    // Walking an array would give its indexes as names, so anything but an object counts as having
    // no names.
    if (!all.is_object()) all = nlohmann::json::object();
    for (const auto& [name, values] : all.items()) {
        // The name is measured without the colon that the label adds; the extra 20 make room for
        // it. `kw` is also where each line of this name's values begins.
        double kw = getWidthWithString(name) + 20;
        auto label = platform::Label::create({15, usedHeight + 15, kw, 25}, name + "：");
        label->setFont(platform::Font::systemFont(kFontSize));
        label->setTextColor(platform::Color::rgb(128, 128, 128));
        contentView()->addSubview(label);
        m_laidOut.push_back(label);
        usedWidth = kw;
        keyList.push_back(name);
        const nlohmann::json* chosen = ModelFill::member(defSpeDict, name);
        nlohmann::json choosable = ModelFill::valueOf(available, name);
        bool limited = choosable.is_array() && !choosable.empty();
        for (const auto& item : values.is_array() ? values : nlohmann::json::array()) {
            std::string value = ModelFill::textOf(item);
            double bw = getWidthWithString(value) + 20;
            // With a screen 320 wide, `kw` 50 and buttons 80 wide, the cursor goes 50, 148, 246.
            // The third button has 320 - 246 - 18 = 56 left, less than 80, so it drops 32 and
            // starts at x 50 + 18 = 68, right under the first.
            if (width - usedWidth - 18 < bw) {
                usedWidth = kw;
                usedHeight += 32;
            }
            auto button = platform::Button::create(platform::ButtonType::Custom,
                                                   {usedWidth + 18, usedHeight + 15, bw, 25});
            button->setTitle(value);
            // `k` equals the index at which this name was just added to `keyList`; the two must
            // advance together.
            button->setTag(k);
            button->setTitleFont(platform::Font::systemFont(kFontSize));
            button->setCornerRadius(5);
            button->setEnabled(true);
            // With no choice for this name, `chosen` is null and none of its buttons is
            // highlighted.
            if (chosen && ModelFill::textOf(*chosen) == value) {
                button->setBackgroundColor(ScreenKit::pink());
                button->setTitleColor(platform::Color::white());
                button->setBorderWidth(0);
            } else {
                button->setBorderWidth(ScreenKit::hairline());
                button->setBorderColor(platform::Color::rgb(220, 220, 220));
                button->setTitleColor(platform::Color::rgb(128, 128, 128));
                button->setBackgroundColor(platform::Color::white());
            }
            // Comes after the colours of the choice, so a chosen value that is no longer available
            // is disabled but keeps its pink background.
            if (limited && !listHolds(choosable, value)) {
                button->setEnabled(false);
                button->setTitleColor(platform::Color::rgb(208, 208, 208), platform::ControlState::Disabled);
                button->setBorderColor(platform::Color::rgb(208, 208, 208));
            }
            button->addTarget(self, platform::ControlEvent::TouchUpInside,
                              &SpecificationCell::selectSpecification);
            contentView()->addSubview(button);
            m_laidOut.push_back(button);
            usedWidth = usedWidth + 18 + bw;
        }
        // Closes the name's last line, so a name without values still takes one. The 32 are the
        // button's 25 and a gap of 7.
        usedHeight += 32;
        ++k;
    }
    // Matches the offset of 15 at which the first line starts. Three names, one of them wrapping
    // once, make 4 lines: 4 x 32 + 15 = 143.
    usedHeight += 15;
    setNeedsLayout();
}

void SpecificationCell::selectSpecification(platform::Control& sender) {
    auto* button = dynamic_cast<platform::Button*>(&sender);
    // A sender that is not a button, or whose tag is outside `keyList`, changes nothing and tells
    // nobody.
    if (!button || button->tag() < 0 || size_t(button->tag()) >= keyList.size()) return;
    // Replaces the earlier value of this name and leaves the other names as they were, so the
    // delegate gets the whole choice.
    defSpeDict[keyList[size_t(button->tag())]] = button->title();
    // The delegate is held weakly. If it is gone, the choice is still recorded but nobody is told.
    if (auto listener = delegate.lock()) listener->choosedSpecification(defSpeDict);
}

void SpecificationCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double leading = bottomLineLeading->constant();
    double line = bottomLineHeight->constant();
    m_bottomLine->setFrame({leading, bounds().size.height - line, bounds().size.width - leading, line});
}

} // namespace veltrox
