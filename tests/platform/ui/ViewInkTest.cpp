// Each toolkit view with a look of its own leaves ink where it stands when shown on a plain white
// page: a view the screen lists but draws blank (a loading page with nothing under its bar) shows
// here as no ink.
#include "UiRig.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SpinnerRing.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace platform::test {
namespace {

class ViewInkTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ViewController> screen = ViewController::create();
    void SetUp() override {
        rig.show(screen);
        screen->view()->setBackgroundColor(Color::white());
    }
    // A spinner shown on the page, its ring in `ring`.
    std::shared_ptr<View> spinner(Color ring = Color::rgb(57, 180, 74)) {
        auto made = LoadingSpinner::create("");
        made->setRingColor(ring);
        made->showInView(screen->view());
        return made;
    }
    // An activity indicator turning on the page.
    std::shared_ptr<View> indicator(ActivityIndicatorStyle style) {
        auto made = ActivityIndicator::create(style);
        made->setCenter({100, 100});
        made->startAnimating();
        screen->view()->addSubview(made);
        return made;
    }
    // Takes everything off the page and gives it its white ground back.
    void clear() {
        for (const auto& subview : screen->view()->subviews())
            subview->removeFromSuperview();
        screen->view()->setBackgroundColor(Color::white());
    }
    // A list on the page, its content shorter than its height.
    std::shared_ptr<ScrollView> list() {
        auto made = ScrollView::create({0, 60, 375, 400});
        made->setContentSize({375, 200});
        screen->view()->addSubview(made);
        return made;
    }
    // Pixels of the window that differ between two renderings within `area` (window points).
    static int changed(const Image& a, const Image& b, const Rect& area) {
        int count = 0;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
                Color p = a.pixelAt(x, y), q = b.pixelAt(x, y);
                if (std::max({std::abs(p.red - q.red), std::abs(p.green - q.green),
                              std::abs(p.blue - q.blue)}) > 0.12)
                    ++count;
            }
        return count;
    }
};

TEST_F(ViewInkTest, EveryKindWithALookOfItsOwnLeavesInkWhereItStands) {
    auto owner = std::make_shared<int>(0);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>()> show;
    } cases[] = {
        {"loading spinner", [&] { return spinner(); }},
        {"activity indicator", [&] { return indicator(ActivityIndicatorStyle::Gray); }},
        {"page control",
         [&]() -> std::shared_ptr<View> {
             // White dots by default, for the pictures they page: shown on a dark ground.
             screen->view()->setBackgroundColor(Color::rgb(60, 60, 60));
             auto pages = PageControl::create({100, 100, 120, 20});
             pages->setNumberOfPages(3);
             screen->view()->addSubview(pages);
             return pages;
         }},
        {"switch off",
         [&]() -> std::shared_ptr<View> {
             auto control = Switch::create({100, 100, 51, 31});
             screen->view()->addSubview(control);
             return control;
         }},
        {"switch on",
         [&]() -> std::shared_ptr<View> {
             auto control = Switch::create({100, 100, 51, 31});
             control->setOn(true);
             screen->view()->addSubview(control);
             return control;
         }},
        {"segmented control",
         [&]() -> std::shared_ptr<View> {
             auto control = SegmentedControl::create({"全部", "待付款"}, {40, 100, 200, 29});
             control->setSelectedSegmentIndex(0);
             screen->view()->addSubview(control);
             return control;
         }},
        {"refresh header",
         [&]() -> std::shared_ptr<View> {
             auto scroll = list();
             scroll->setRefreshHeader(RefreshHeader::create(owner, [] {}));
             scroll->refreshHeader()->beginRefreshing();
             return scroll->refreshHeader();
         }},
        {"refresh footer",
         [&]() -> std::shared_ptr<View> {
             auto scroll = list();
             scroll->setRefreshFooter(RefreshFooter::create(owner, [] {}));
             return scroll->refreshFooter();
         }},
        {"refresh footer of a list given its size after the footer",
         [&]() -> std::shared_ptr<View> {
             auto scroll = ScrollView::create();
             scroll->setRefreshFooter(RefreshFooter::create(owner, [] {}));
             screen->view()->addSubview(scroll);
             scroll->setFrame({0, 60, 375, 400});
             scroll->setContentSize({375, 200});
             return scroll->refreshFooter();
         }},
        {"progress overlay",
         [&]() -> std::shared_ptr<View> {
             auto hud = ProgressHUD::showHUDAddedTo(screen->view(), false);
             hud->setLabelText("加载中");
             return hud;
         }},
        {"date picker",
         [&]() -> std::shared_ptr<View> {
             auto picker = DatePicker::create({0, 200, 375, 216});
             screen->view()->addSubview(picker);
             return picker;
         }},
    };
    for (const auto& c : cases) {
        auto shown = c.show();
        rig.window->layoutIfNeeded();
        EXPECT_GT(Inspector::drawnPixels(*shown), 40) << c.name << " leaves no ink";
        clear();
    }
}

// The ring turns with its animation, round in one turn; its title stays where it is.
TEST_F(ViewInkTest, TheSpinnersRingTurnsAndItsTitleStaysUpright) {
    auto spinner = LoadingSpinner::create("正在加载...");
    spinner->showInView(screen->view());
    Rect at = spinner->convertRect_toView(spinner->bounds(), rig.window.get());
    Rect ring(at.x(), at.y(), at.width(), LoadingSpinner::ringSize);
    // The ring stands on half points: its edge pixels reach one row further.
    Rect title(at.x(), ring.maxY() + 1, at.width(), at.height() - ring.height() - 1);

    auto start = ViewRenderer::render(*rig.window);
    rig.env.advance(LoadingSpinner::turnDuration / 4);
    auto quarter = ViewRenderer::render(*rig.window);
    rig.env.advance(LoadingSpinner::turnDuration * 3 / 4);
    auto round = ViewRenderer::render(*rig.window);
    ASSERT_TRUE(start && quarter && round);

    EXPECT_GT(changed(*start, *quarter, ring), 40) << "a quarter turn moves the arc";
    EXPECT_EQ(changed(*start, *round, ring), 0) << "a whole turn brings it back";
    EXPECT_EQ(changed(*start, *quarter, title), 0) << "the title does not turn";

    spinner->dismiss();
    EXPECT_FALSE(spinner->isSpinning());
}

// A busy sign the screen lists while it turns is marked when it leaves no ink where it stands, as
// a text is: a page that says it is loading must show it.
TEST_F(ViewInkTest, ABusySignThatLeavesNoInkIsMarked) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>()> show;
        bool undrawn;
    } cases[] = {
        {"a green spinner", [&] { return spinner(); }, false},
        {"a spinner in the page's colour", [&] { return spinner(Color::white()); }, true},
        {"a grey activity indicator", [&] { return indicator(ActivityIndicatorStyle::Gray); }, false},
        {"a white activity indicator on the white page",
         [&] { return indicator(ActivityIndicatorStyle::White); }, true},
    };
    for (const auto& c : cases) {
        auto shown = c.show();
        rig.window->layoutIfNeeded();
        std::string lines;
        bool marked = false;
        for (const auto& mark : Inspector::marks()) {
            lines += mark.line() + "\n";
            marked = marked || (mark.view == shown && mark.kind == Inspector::Mark::Kind::Undrawn);
        }
        EXPECT_EQ(marked, c.undrawn) << c.name << "\n" << lines;
        clear();
    }
}

} // namespace
} // namespace platform::test
