/*
 * Checks the AlertView overlay from its fade-in to its removal from the window, and the text of
 * NoDataView. The overlay tests show an alert, tap or cancel it, and let the rig's clock run for
 * fadeDuration, because a fade, and the removal after it, finish only as that clock advances. A
 * recording delegate tells whether and when a confirmation was reported.
 */
#include "SharedViews.h"

#include "Common/Views/AlertView.h"
#include "Common/Views/NoDataView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace veltrox::test {
namespace {

class AlertViewTest : public testing::Test {
protected:
    SharedViews ui;

    void SetUp() override { ui.showNavigationRoot(); }
};

// Records confirmations with the overlay's alpha at that moment.
struct ConfirmRecorder : AlertViewDelegate {
    // Weak, so that the recorder does not keep the overlay alive. If it was not set, or the
    // overlay has gone, a confirmation is recorded as -1.
    std::weak_ptr<AlertView> alert;
    std::vector<double> alphas;
    void alertConfirm() override { alphas.push_back(alert.lock() ? alert.lock()->alpha() : -1); }
};

TEST_F(AlertViewTest, FadesInOverTheKeyWindowAtScreenSize) {
    auto alert = AlertView::showAlertView();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->superview(), ui.window);
    EXPECT_EQ(alert->frame(), platform::Screen::main().bounds());
    EXPECT_EQ(alert->alpha(), 1); // the model value; the fade runs on the clock
    EXPECT_TRUE(alert->isAnimating());
    ui.settle(AlertView::fadeDuration);
    EXPECT_FALSE(alert->isAnimating());
    EXPECT_TRUE(platform::Inspector::findText("确定"));
    auto box = platform::Inspector::findId("alertBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->cornerRadius(), 14);
}

TEST_F(AlertViewTest, ConfirmTellsTheDelegateBeforeTheFadeOutAndLeavesTheWindow) {
    auto alert = AlertView::showAlertView();
    auto recorder = std::make_shared<ConfirmRecorder>();
    recorder->alert = alert;
    alert->delegate = recorder;
    ui.settle(AlertView::fadeDuration);
    ASSERT_TRUE(platform::Inspector::tapText("确定"));
    // One entry of 1.0 proves two things: the delegate was told once, and before the fade-out
    // began, since alpha() gives the model value and not the one on the screen.
    ASSERT_EQ(recorder->alphas, std::vector<double>{1.0}); // still fully shown when told
    EXPECT_EQ(alert->superview(), ui.window);              // fading out
    ui.settle(AlertView::fadeDuration);
    EXPECT_FALSE(alert->superview());
    // The alpha is back at 1 after the removal, although the fade took the overlay out of sight.
    EXPECT_EQ(alert->alpha(), 1);
    EXPECT_FALSE(platform::Inspector::findText("确定"));
}

TEST_F(AlertViewTest, CancelAndTheCoverNeverConfirm) {
    for (const char* control : {"取消", "cover"}) {
        auto alert = AlertView::showAlertView();
        auto recorder = std::make_shared<ConfirmRecorder>();
        alert->delegate = recorder;
        ui.settle(AlertView::fadeDuration);
        if (std::string(control) == "cover")
            ASSERT_TRUE(platform::Inspector::tapAt({5, 5})); // the cover, outside the box
        else
            ASSERT_TRUE(platform::Inspector::tapText(control));
        ui.settle(AlertView::fadeDuration);
        EXPECT_TRUE(recorder->alphas.empty()) << control;
        EXPECT_FALSE(alert->superview()) << control;
    }
}

TEST_F(AlertViewTest, ConfirmWithoutADelegateOnlyDismissesAndASecondOverlayIsFresh) {
    // Holding the overlay weakly leaves the window as its owner, so the check below can show that
    // dismissal frees it.
    std::weak_ptr<AlertView> first = AlertView::showAlertView();
    ui.settle(AlertView::fadeDuration);
    platform::Inspector::tapText("确定");
    ui.settle(AlertView::fadeDuration);
    EXPECT_TRUE(first.expired()); // the window held it; nothing else does
    auto second = AlertView::showAlertView();
    ui.settle(AlertView::fadeDuration);
    EXPECT_EQ(second->alpha(), 1);
    EXPECT_TRUE(platform::Inspector::isVisible(*second));
}

TEST_F(AlertViewTest, SeparatorLinesAreOnePhysicalPixel) {
    for (double scale : {2.0, 3.0}) {
        // The scale is set before the overlay is made, as the line constants are read straight
        // afterwards: 0.5 pt at scale 2 and a third of a point at scale 3.
        platform::Screen::main().setSize({375, 667}, scale);
        auto alert = AlertView::showAlertView();
        EXPECT_DOUBLE_EQ(alert->horLineHeight.lock()->constant(), 1 / scale);
        EXPECT_DOUBLE_EQ(alert->verLineWidth.lock()->constant(), 1 / scale);
        // Dismissed before the next pass, so that overlays do not pile up in the window.
        alert->doCancel();
        ui.settle(AlertView::fadeDuration);
    }
}

TEST_F(AlertViewTest, NoDataViewShowsTheTextTheListSets) {
    auto empty = NoDataView::loadFromNib();
    ASSERT_TRUE(empty->tipsLbl.lock());
    empty->tipsLbl.lock()->setText("暂无抽奖");
    ui.window->addSubview(empty);
    EXPECT_TRUE(platform::Inspector::findText("暂无抽奖"));
    // No image name may have failed to load while the view was built and shown.
    EXPECT_TRUE(platform::Image::missingNames().empty());
}

} // namespace
} // namespace veltrox::test
