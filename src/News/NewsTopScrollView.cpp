/*
 * Lays out a row of channel buttons and keeps one selected, with an underline below it. The origin
 * and width arrays, indexed by tag minus 100, drive the layout, the underline and the scrolling. A
 * tap marks its button at once and tells the delegate after the underline's animation, while
 * selectTag() marks the new button only after that animation. The two selection fields therefore
 * differ while a tap's underline is moving.
 */
#include "News/NewsTopScrollView.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"

#include <cmath>

namespace veltrox {

namespace {

constexpr double kStartX = 5;
constexpr double kUnderlineY = 42;
constexpr double kUnderlineHeight = 2;
constexpr double kMoveDuration = 0.25;
const platform::Color kNormal = platform::Color::rgb(86, 86, 86);
const platform::Color kSelected = platform::Color::rgb(54, 180, 74);

} // namespace

std::shared_ptr<NewsTopScrollView> NewsTopScrollView::create(platform::Rect frame) {
    return std::shared_ptr<NewsTopScrollView>(new NewsTopScrollView(frame));
}

NewsTopScrollView::NewsTopScrollView(platform::Rect frame) : ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setAccessibilityIdentifier("newsTopScrollView");
}

// Measured at 18 points, the selected size, so a button keeps its width when its font changes
// between 16 and 18. A text width of 36.7 gives 36 + 15 = 51.
double NewsTopScrollView::buttonWidth(const std::string& name) {
    auto size = platform::TextMeasurer::current().measure(name, platform::Font::systemFont(18), 150, 0, 0);
    return std::floor(size.width) + 15;
}

void NewsTopScrollView::initView() {
    // Walks a copy, since removing a view changes the list of subviews.
    for (auto& view : std::vector(subviews()))
        view->removeFromSuperview();
    shadowImageView.reset();
    userSelectedChannelID = kFirstTag;
    scrollViewSelectedChannelID = kFirstTag;
    buttonOriginXArray.clear();
    buttonWithArray.clear();
    setContentOffset({0, 0});
    setContentSize({bounds().width(), 0});
}

void NewsTopScrollView::markSelected(platform::Button& button, bool selected) {
    button.setSelected(selected);
    button.setTitleFont(platform::Font::systemFont(selected ? 18 : 16));
}

// Appends to both arrays without clearing them, so initView() has to run before the bar is filled
// again; otherwise the indexes no longer match the tags. Widths of 51 and 60 give origins 5 and 56
// and a content width of 116.
void NewsTopScrollView::initWithNameButtons() {
    double x = kStartX;
    for (size_t i = 0; i < addColumnList.size(); ++i) {
        double width = buttonWidth(addColumnList[i].name);
        auto button = platform::Button::create(platform::ButtonType::Custom, {x, 0, width, kHeight});
        button->setTag(kFirstTag + int(i));
        button->setTitle(addColumnList[i].name);
        button->setTitleColor(kNormal, platform::ControlState::Normal);
        button->setTitleColor(kSelected, platform::ControlState::Selected);
        markSelected(*button, button->tag() == userSelectedChannelID);
        button->addTarget(self<NewsTopScrollView>(), platform::ControlEvent::TouchUpInside,
                          &NewsTopScrollView::selectNameButton);
        addSubview(button);
        buttonOriginXArray.push_back(x);
        buttonWithArray.push_back(width);
        x += width;
    }
    setContentSize({x, 0});
    if (addColumnList.empty()) return;
    // A tag below 100 wraps to a huge index, so the check below catches it as well as one past the
    // end.
    size_t selected = size_t(userSelectedChannelID - kFirstTag);
    if (selected >= buttonWithArray.size()) selected = 0;
    shadowImageView = platform::View::create(
        {buttonOriginXArray[selected], kUnderlineY, buttonWithArray[selected], kUnderlineHeight});
    shadowImageView->setBackgroundColor(kSelected);
    shadowImageView->setAccessibilityIdentifier("newsChannelUnderline");
    addSubview(shadowImageView);
}

std::shared_ptr<platform::Button> NewsTopScrollView::buttonWithTag(int tag) {
    if (tag < kFirstTag) return nullptr;
    for (auto& view : subviews())
        if (view->tag() == tag)
            if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) return button;
    return nullptr;
}

// Runs `then` in either case: at once when there is no underline or no such channel, otherwise
// when the animation completes, whether or not it finished.
void NewsTopScrollView::moveUnderline(int tag, std::function<void()> then) {
    size_t index = size_t(tag - kFirstTag);
    if (!shadowImageView || index >= buttonWithArray.size()) {
        if (then) then();
        return;
    }
    platform::Rect target{buttonOriginXArray[index], kUnderlineY, buttonWithArray[index], kUnderlineHeight};
    auto underline = shadowImageView;
    View::animate(
        {kMoveDuration}, [underline, target] { underline->setFrame(target); },
        [then = std::move(then)](bool) {
            if (then) then();
        },
        self<NewsTopScrollView>());
}

// userSelectedChannelID changes at once, but scrollViewSelectedChannelID only after the underline
// has moved and the delegate was called. Tapping the button that is already selected just scrolls
// it into view.
void NewsTopScrollView::selectNameButton(platform::Control& sender) {
    auto button = std::dynamic_pointer_cast<platform::Button>(sender.shared_from_this());
    if (!button) return;
    adjustScrollViewContentX(*button);
    if (button->tag() != userSelectedChannelID) {
        if (auto old = buttonWithTag(userSelectedChannelID)) markSelected(*old, false);
        userSelectedChannelID = button->tag();
    }
    if (button->isSelected()) return;
    markSelected(*button, true);
    int tag = button->tag();
    moveUnderline(tag, platform::bindWeak(self<NewsTopScrollView>(), [tag](NewsTopScrollView& bar) {
                      if (auto d = bar.newsTopDelegate.lock()) d->updateMainView(tag - kFirstTag);
                      bar.scrollViewSelectedChannelID = tag;
                  }));
}

// In a bar 320 wide at offset 0, a button at 300 with width 60 passes the right limit of 245, so
// the offset becomes 40. At offset 100, a button at 56 lies left of the margin, so the offset
// becomes 56.
void NewsTopScrollView::adjustScrollViewContentX(const platform::Button& button) {
    size_t index = size_t(button.tag() - kFirstTag);
    if (index >= buttonOriginXArray.size()) return;
    double x = buttonOriginXArray[index], w = buttonWithArray[index], width = bounds().width();
    if (x - contentOffset().x > width - (w + 15)) setContentOffset({x + w - width, 0}, true);
    if (x - contentOffset().x < 5) setContentOffset({x, 0}, true);
}

// The old button has to be unselected first, because setButtonUnSelect() finds it through
// scrollViewSelectedChannelID, which is overwritten next. The delegate is not called here.
void NewsTopScrollView::selectTag(int tag) {
    setButtonUnSelect();
    userSelectedChannelID = tag;
    scrollViewSelectedChannelID = tag;
    moveUnderline(tag, platform::bindWeak(self<NewsTopScrollView>(), &NewsTopScrollView::setButtonSelect));
    setScrollViewContentOffset();
}

void NewsTopScrollView::setButtonUnSelect() {
    if (auto button = buttonWithTag(scrollViewSelectedChannelID)) markSelected(*button, false);
}

// Reads the field when the animation ends instead of taking a tag, so after two quick swipes both
// completions refer to the latest channel and the second finds it already selected.
void NewsTopScrollView::setButtonSelect() {
    auto button = buttonWithTag(scrollViewSelectedChannelID);
    if (!button || button->isSelected()) return;
    markSelected(*button, true);
    userSelectedChannelID = button->tag();
}

void NewsTopScrollView::setScrollViewContentOffset() {
    if (auto button = buttonWithTag(scrollViewSelectedChannelID)) adjustScrollViewContentX(*button);
}

} // namespace veltrox
