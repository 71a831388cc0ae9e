/*
 * Shows the channel editor as two grids of buttons over a ColumnArrangement, which holds the real
 * order. A button's tag is its grid's base plus its index, and the handlers turn it back into that
 * index. A tap changes the arrangement, rebuilds all buttons and animates them from their former
 * places; a drag exchanges two buttons in place, keeping arrangement, button list and tags in
 * step. Going back sends the movable channels' ids and leaves the screen once the save reports
 * success.
 */
#include "News/ColumnManageController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <utility>

namespace veltrox {

namespace {

constexpr double kGridGap = 24;
constexpr double kAnimation = 0.5;
constexpr double kLift = 0.2;
const platform::Color kGrey = platform::Color::rgb(228, 228, 228);

double bottom(const platform::View& view) {
    return view.frame().y() + view.frame().height();
}

} // namespace

std::shared_ptr<ColumnManageController> ColumnManageController::create() {
    return std::shared_ptr<ColumnManageController>(new ColumnManageController());
}

void ColumnManageController::viewDidLoad() {
    setTitle("频道管理");
    auto me = self<ColumnManageController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(me, &ColumnManageController::doBack));
    view()->setBackgroundColor(platform::Color::rgb(245, 245, 245));
    // Without a list the arrangement keeps its present content, and doBack leaves without saving.
    if (myColumnList) m_columns = ColumnArrangement(*myColumnList);
    myLabel = platform::Label::create({16, 74, 120, 21});
    myLabel->setText("我的频道");
    myLabel->setFont(platform::Font::systemFont(17));
    myLabel->setTextColor(platform::Color::rgb(85, 85, 85));
    view()->addSubview(myLabel);

    myColumnBtnList.clear();
    moreColumnBtnList.clear();
    myColumnBtnFrames.clear();
    moreColumnBtnFrames.clear();
    // Needed before updateUI, because slot() takes the column pitch from it.
    resolution_width = platform::Screen::main().pixelWidth();
    cIndex = -1;
    updateUI();
}

platform::Rect ColumnManageController::slot(double x0, double y0, size_t index) const {
    return ColumnArrangement::slot(x0, y0, index, resolution_width);
}

// Also adds the button to the view; the caller wires its actions and puts it in the matching list.
std::shared_ptr<platform::Button> ColumnManageController::makeButton(const ColumnInfo& column,
                                                                     platform::Rect frame, int tag) {
    auto button = platform::Button::create(platform::ButtonType::Custom, frame);
    button->setBackgroundColor(kGrey);
    button->setCornerRadius(17);
    button->setTitle(column.name);
    button->setTitleColor(platform::Color::rgb(79, 79, 79));
    button->setTitleFont(platform::Font::systemFont(14));
    button->setTag(tag);
    button->setAccessibilityIdentifier("column" + column.columnId);
    auto rim = platform::ImageView::create(
        {0, 0, ColumnArrangement::kButtonWidth, ColumnArrangement::kButtonHeight});
    rim->setImageNamed("btn_bg");
    button->addSubview(rim);
    if (column.label == "1") {
        // On the pill's top right corner, above the title's line: a four-character name reaches
        // within 6 points of the pill's ends, so a badge inside the pill would cover its last one.
        auto badge = platform::ImageView::create(
            {ColumnArrangement::kButtonWidth - kBadgeSide + 4, -6, kBadgeSide, kBadgeSide});
        badge->setImageNamed("new_img");
        badge->setAccessibilityIdentifier("new_img");
        button->addSubview(badge);
    }
    view()->addSubview(button);
    return button;
}

// Lays the screen out from top to bottom, each part placed from the bottom of the one before. It
// appends to both button lists, so they must be empty on entry; rebuild and viewDidLoad see to
// that.
void ColumnManageController::updateUI() {
    auto me = self<ColumnManageController>();
    double x0 = myLabel->frame().x(), y0 = bottom(*myLabel) + kGridGap;
    const auto& mine = m_columns.mine();
    for (size_t i = 0; i < mine.size(); ++i) {
        const ColumnInfo& column = mine[i];
        auto button = makeButton(column, slot(x0, y0, i), kMyTag + int(i));
        // Only movable channels get a tap and a long press; a fixed one is coloured and disabled
        // instead.
        if (ColumnArrangement::isMovable(column)) {
            button->addTarget(me, platform::ControlEvent::TouchUpInside,
                              &ColumnManageController::addBtnOnClick);
            button->addGestureRecognizer(
                platform::LongPressGestureRecognizer::create(me, &ColumnManageController::buttonLongPressed));
        } else {
            button->setBackgroundColor(platform::Color::rgb(50, 168, 58));
            button->setTitleColor(platform::Color::white());
            button->setEnabled(false);
        }
        myColumnBtnList.push_back(button);
    }

    // A rebuild comes through here again; without the removal, old lines, backgrounds and labels
    // would pile up.
    for (auto* old : {&spLine, &bgView})
        if (*old) (*old)->removeFromSuperview();
    if (moreLabel) moreLabel->removeFromSuperview();
    double width = view()->bounds().width();
    // The line follows the last button. The label ends at 95, so the first row starts at 119 and
    // ends at 153, which puts the line at 177; a fifth channel opens a second row and moves it to
    // 217.
    double lineY = myColumnBtnList.empty() ? 187 : bottom(*myColumnBtnList.back()) + kGridGap;
    spLine = platform::View::create({0, lineY, width, 1});
    spLine->setBackgroundColor(kGrey);
    spLine->setAccessibilityIdentifier("columnLine");
    view()->addSubview(spLine);
    bgView = platform::View::create({0, 0, width, lineY});
    bgView->setBackgroundColor(platform::Color::white());
    // Goes to the very back, as the upper grid's buttons are already in the view and would be
    // covered.
    view()->insertSubview_atIndex(bgView, 0);
    moreLabel = platform::Label::create({16, bottom(*spLine) + 22, 68, 21});
    moreLabel->setText("更多频道");
    moreLabel->setFont(platform::Font::systemFont(17));
    moreLabel->setTextColor(platform::Color::rgb(85, 85, 85));
    view()->addSubview(moreLabel);

    x0 = moreLabel->frame().x();
    y0 = bottom(*moreLabel) + kGridGap;
    const auto& offered = m_columns.offered();
    for (size_t i = 0; i < offered.size(); ++i) {
        auto button = makeButton(offered[i], slot(x0, y0, i), kMoreTag + int(i));
        button->addTarget(me, platform::ControlEvent::TouchUpInside,
                          &ColumnManageController::notAddBtnOnClick);
        moreColumnBtnList.push_back(button);
    }
}

void ColumnManageController::rebuild() {
    for (auto* list : {&myColumnBtnList, &moreColumnBtnList}) {
        for (auto& button : *list)
            button->removeFromSuperview();
        // The lists must be emptied before updateUI, or the removed buttons would keep the first
        // indexes and the tags would no longer match.
        list->clear();
    }
    updateUI();
}

void ColumnManageController::addBtnOnClick(platform::Control& tapped) {
    // A tag below the base wraps to a huge index, which the next check rejects.
    size_t i = size_t(tapped.tag() - kMyTag);
    if (i >= m_columns.mine().size()) return;
    // The old places are recorded before the rebuild replaces the buttons; the animation below
    // starts from them.
    myColumnBtnFrames.clear();
    for (auto& button : myColumnBtnList)
        myColumnBtnFrames.push_back(button->frame());
    m_columns.take(i);
    // Copied now because the rebuild drops the tapped button; its successor in the lower grid
    // starts from this frame.
    platform::Rect from = tapped.frame();
    rebuild();
    // The channels behind the removed one close the gap.
    for (size_t k = i; k < myColumnBtnList.size(); ++k) {
        auto button = myColumnBtnList[k];
        // Button k was number k + 1 before the removal. The old frames have one entry more than
        // the new list, so k + 1 exists: with five channels and i = 1, k runs from 1 to 3 and
        // reads frames 2 to 4.
        button->setFrame(myColumnBtnFrames[k + 1]);
        platform::Rect to = myColumnBtnFrames[k];
        platform::View::animate({kAnimation}, [button, to] { button->setFrame(to); });
    }
    // take() appends, so the moved channel is the last offered one.
    auto moved = moreColumnBtnList.back();
    platform::Rect to = moved->frame();
    moved->setFrame(from);
    platform::View::animate({kAnimation, 0, platform::AnimationCurve::EaseInOut, 0.6, 0.5, true},
                            [moved, to] { moved->setFrame(to); });
}

void ColumnManageController::notAddBtnOnClick(platform::Control& tapped) {
    size_t i = size_t(tapped.tag() - kMoreTag);
    // Also stops on an index out of range, before anything on screen changes.
    if (!m_columns.add(i)) return;
    platform::Rect from = tapped.frame();
    rebuild();
    // Recorded after the rebuild, unlike in addBtnOnClick: a new row in the upper grid pushes the
    // lower grid down, and the animation has to use the new places.
    moreColumnBtnFrames.clear();
    for (auto& button : moreColumnBtnList)
        moreColumnBtnFrames.push_back(button->frame());
    // The offered channels behind the taken one move up from the next place; the last from the slot
    // after the grid.
    size_t count = moreColumnBtnList.size();
    for (size_t k = i; k < count; ++k) {
        auto button = moreColumnBtnList[k];
        // With three channels left and i = 1, button 1 starts at frame 2 and button 2 at slot 3,
        // just past the grid.
        platform::Rect start = k + 1 < count
                                   ? moreColumnBtnFrames[k + 1]
                                   : slot(moreLabel->frame().x(), bottom(*moreLabel) + kGridGap, count);
        // The last button starts at 64 × 30 and grows to its full size on the way.
        if (k + 1 == count) start.size = {64, 30};
        platform::Rect to = moreColumnBtnFrames[k];
        button->setFrame(start);
        platform::View::animate({kAnimation}, [button, to] { button->setFrame(to); });
    }
    // add() appends, so the moved channel is the user's last one.
    auto moved = myColumnBtnList.back();
    platform::Rect to = moved->frame();
    moved->setFrame(from);
    platform::View::animate({kAnimation, 0, platform::AnimationCurve::EaseInOut, 0.6, 0.5, true},
                            [moved, to] { moved->setFrame(to); });
}

// Returns the index of the first of the user's buttons whose frame holds the point, or -1. The
// given button is skipped, since its own frame would hold its centre.
int ColumnManageController::indexOfPoint_withButton(platform::Point point,
                                                    const platform::Button& button) const {
    for (size_t i = 0; i < myColumnBtnList.size(); ++i)
        if (myColumnBtnList[i].get() != &button && myColumnBtnList[i]->frame().contains(point)) return int(i);
    return -1;
}

// Runs one drag: the press lifts the button, each move shifts it and may exchange it with a
// movable channel under its centre, and the end settles it. Throughout, `originPoint` is the
// centre of the slot the dragged button currently owns.
void ColumnManageController::buttonLongPressed(platform::GestureRecognizer& press) {
    auto button = std::dynamic_pointer_cast<platform::Button>(press.view());
    if (!button) return;
    switch (press.state()) {
    case platform::GestureState::Began: {
        // Where the finger holds the button, in the button's own coordinates; later moves are
        // measured against it.
        startPoint = press.locationInView(button.get());
        originPoint = button->center();
        platform::View::animate({kLift}, [button] {
            button->setTransform(platform::AffineTransform::scale(1.1, 1.1));
            button->setAlpha(0.7);
        });
        break;
    }
    case platform::GestureState::Changed: {
        auto point = press.locationInView(button.get());
        auto center = button->center();
        // The button travels with the finger, so the difference is just the step still missing:
        // held at x = 30 and now at 42, the centre moves 12 to the right.
        button->setCenter({center.x + point.x - startPoint.x, center.y + point.y - startPoint.y});
        int found = indexOfPoint_withButton(button->center(), *button);
        // Over no other button: a release here sends the dragged one back to its slot.
        if (found < 0) {
            contain = false;
            break;
        }
        // The index found among the buttons also fits the arrangement, because both are exchanged
        // together below.
        if (!ColumnArrangement::isMovable(m_columns.mine()[size_t(found)])) {
            contain = false; // over a fixed channel: let go here, it goes back to its place
            break;
        }
        auto partner = myColumnBtnList[size_t(found)];
        auto home = originPoint;
        // Read before the animation gives the partner a new centre; the dragged button takes this
        // place.
        auto partnerCenter = partner->center();
        platform::View::animate({kLift}, [partner, home] { partner->setCenter(home); });
        button->setCenter(partnerCenter);
        // The dragged button now owns the partner's slot, so the next exchange or a release starts
        // from there.
        originPoint = partnerCenter;
        // The lists and tags follow the buttons now, so what is saved is what is shown.
        size_t dragged = size_t(button->tag() - kMyTag);
        // Dragging channel 1 over channel 3 exchanges entries 1 and 3 in the arrangement and the
        // button list, then gives the dragged button tag kMyTag + 3 and its partner kMyTag + 1.
        // `dragged` comes from the old tag, so it must be read before the tags change.
        m_columns.exchange(dragged, size_t(found));
        std::swap(myColumnBtnList[dragged], myColumnBtnList[size_t(found)]);
        button->setTag(kMyTag + found);
        partner->setTag(kMyTag + int(dragged));
        cIndex = found;
        // The button already sits in its new slot, so a release now need not move it.
        contain = true;
        break;
    }
    case platform::GestureState::Ended:
    case platform::GestureState::Cancelled:
    case platform::GestureState::Failed:
        // A press the system cancelled ends like a release.
        settleDrag(*button);
        break;
    case platform::GestureState::Possible:
        break;
    }
}

// Undoes the lift, and moves the button to its slot unless the last move ended in an exchange.
void ColumnManageController::settleDrag(platform::Button& button) {
    // The animation captures this owning pointer, so the button lives as long as the closure does.
    auto strong = std::static_pointer_cast<platform::Button>(button.shared_from_this());
    auto home = originPoint;
    bool snap = !contain;
    platform::View::animate({kLift}, [strong, home, snap] {
        strong->setTransform(platform::AffineTransform::identity());
        strong->setAlpha(1);
        if (snap) strong->setCenter(home);
    });
    cIndex = -1;
}

void ColumnManageController::doBack() {
    // With no list there is nothing to save, and the ordinary way back applies.
    if (!myColumnList) {
        PushedScreen::doBack();
        return;
    }
    showBusy();
    nlohmann::json ids = nlohmann::json::array();
    // The order of the ids is the order shown; fixed channels are left out.
    for (const auto& id : m_columns.savedIds())
        ids.push_back(id);
    auto me = self<ColumnManageController>();
    UserService::updateColumn({{"add", ids}}, platform::bindWeak(me, &ColumnManageController::saved),
                              platform::bindWeak(me, &ColumnManageController::saveFailed));
}

void ColumnManageController::saved(const std::string& result) {
    hideBusy();
    // On another result the screen stays open with its arrangement, without a message.
    if (result != "success") return;
    // The delegate hears of the change before the screen is popped.
    if (auto target = delegate.lock()) target->updateColumn();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Shows the error and stays on the screen, so going back again repeats the save.
void ColumnManageController::saveFailed(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

} // namespace veltrox
