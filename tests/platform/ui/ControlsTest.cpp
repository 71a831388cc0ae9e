/*
 * Checks how switches, segmented controls, page controls, date pickers and activity indicators
 * hold their values, and when they report a change. The fixture shows an empty screen before each
 * test, and its helper hooks a control to a shared counter and puts it on that screen. This lets
 * the tests tell a change made by touch or pick, which is counted, from a value set in code, which
 * is not.
 */
#include "UiRig.h"

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class ControlsTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ViewController> screen = ViewController::create();
    int changes = 0;
    // Serves only as the object the handlers are registered under; the number in it is not read.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    void SetUp() override { rig.show(screen); }
    template <typename T> std::shared_ptr<T> add(std::shared_ptr<T> control) {
        control->addTarget(owner, ControlEvent::ValueChanged, [this](Control&) { ++changes; });
        screen->view()->addSubview(control);
        return control;
    }
};

TEST_F(ControlsTest, SwitchFlipsOnTapOnly) {
    auto sw = add(Switch::create({100, 100, 51, 31}));
    // Setting the value in code raises no change event, so the count stays at zero until the tap.
    sw->setOn(true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Inspector::tap(sw));
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(changes, 1);
    sw->setEnabled(false);
    Inspector::tap(sw);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(Inspector::screenText(), "switch off (disabled)\n");
}

TEST_F(ControlsTest, SegmentUnderTheFingerIsSelected) {
    auto seg = add(SegmentedControl::create({"全部", "待付款", "已完成"}, {0, 100, 300, 30}));
    EXPECT_EQ(seg->selectedSegmentIndex(), -1);
    // Three segments share 300 points, 100 each, so x = 250 and x = 260 both fall in the last one,
    // index 2.
    Inspector::tapAt({250, 110});
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    Inspector::tapAt({260, 110});
    EXPECT_EQ(changes, 1); // the same segment again changes nothing
    // An index past the last segment clears the selection.
    seg->setSelectedSegmentIndex(7);
    EXPECT_EQ(seg->selectedSegmentIndex(), -1);
    seg->setSelectedSegmentIndex(0);
    EXPECT_EQ(Inspector::screenText(), "segments: [*全部] [待付款] [已完成]\n");
}

TEST_F(ControlsTest, PageControlClampsAndSteps) {
    auto pages = add(PageControl::create({0, 600, 375, 20}));
    pages->setNumberOfPages(3);
    pages->setCurrentPage(5);
    EXPECT_EQ(pages->currentPage(), 2);
    // A tap right of the middle steps one page forward and one left of it steps one back, wherever
    // on that side it lands.
    Inspector::tapAt({300, 610});
    EXPECT_EQ(changes, 0); // already on the last page
    Inspector::tapAt({10, 610});
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 1);
    pages->setHidesForSinglePage(true);
    pages->setNumberOfPages(1);
    EXPECT_TRUE(pages->isHidden());
}

TEST_F(ControlsTest, DatePickerStaysWithinItsLimits) {
    auto picker = add(DatePicker::create());
    picker->setMinimumDate(1000000);
    picker->setMaximumDate(2000000);
    picker->setDate(0);
    EXPECT_EQ(picker->date(), 1000000);
    picker->pick(5000000);
    EXPECT_EQ(picker->date(), 2000000);
    EXPECT_EQ(changes, 1);
    picker->pick(9000000); // clamps to the same date: no change
    EXPECT_EQ(changes, 1);
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    // 2000000 s is 23 days, 3 h 33 min after the epoch: January 24, 03:33 UTC, shown eight hours
    // later.
    picker->setDate(1797238800);                            // 2026-12-14 09:00 UTC
    EXPECT_EQ(picker->displayedText(), "1970-01-24 11:33"); // clamped to the maximum (03:33 UTC), China time
}

TEST_F(ControlsTest, ActivityIndicatorHidesWhenStopped) {
    auto indicator = ActivityIndicator::create();
    screen->view()->addSubview(indicator);
    EXPECT_TRUE(indicator->isHidden());
    indicator->startAnimating();
    EXPECT_FALSE(indicator->isHidden());
    // The animation exists only between start and stop.
    EXPECT_NE(indicator->animationForKey("spin"), nullptr);
    indicator->stopAnimating();
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_EQ(indicator->animationForKey("spin"), nullptr);
}

} // namespace
} // namespace platform::test
