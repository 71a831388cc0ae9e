// The first-run guide: pictures per screen height, paging, closing from the last page only.
#include "tests/app/Account/AccountRig.h"

#include "Account/IntroductionController.h"
#include "Account/LoginController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace veltrox::test {
namespace {

using namespace platform;

class Guide : public testing::Test {
protected:
    AccountRig rig;
    // Without a stored "first" the log-on scene presents the guide. The rig is a member and so is
    // built before this body runs, which means the removal applies to the defaults the rig has set
    // up.
    Guide() { UserDefaults::standard().removeObject("first"); }
    std::shared_ptr<IntroductionController> showGuide() {
        // The guide is reached the way a first start reaches it, through the log-on scene. The
        // result is null if some other screen is in front.
        rig.showScene("logon");
        return front<IntroductionController>();
    }
    static std::shared_ptr<ImageView> page(int index) {
        return std::dynamic_pointer_cast<ImageView>(
            Inspector::findId("introduction_page" + std::to_string(index)));
    }
    // The guide's pages and its page dots, as shown.
    static std::shared_ptr<ScrollView> pages() {
        return std::dynamic_pointer_cast<ScrollView>(Inspector::findId("introductionPages"));
    }
    static int64_t currentDot() {
        auto dots = std::dynamic_pointer_cast<PageControl>(Inspector::findId("introductionDots"));
        // -1 stands for no dots on screen, so a missing control cannot pass for page 0.
        return dots ? dots->currentPage() : -1;
    }
    // Leaves the drag open: the offset can be checked in mid-swipe, and a test that wants the
    // finger lifted calls endDragging itself. A failed assertion in here ends this helper but not
    // the calling test.
    static void dragTo(double x) {
        auto scroll = pages();
        ASSERT_TRUE(scroll);
        scroll->beginDragging();
        scroll->dragTo({x, 0});
    }
};

TEST_F(Guide, PagesAreBuiltAFifthOfASecondAfterLoading) {
    auto guide = showGuide();
    ASSERT_TRUE(guide);
    // Stops a hundredth of a second short of the delay to show that nothing is built early; the
    // next step supplies the missing hundredth.
    rig.env.advance(IntroductionController::buildDelay - 0.01);
    EXPECT_TRUE(pages()->subviews().empty());
    rig.env.advance(0.01);
    double w = pages()->bounds().size.width;
    // Three page widths across and a height of 0, so there is nothing to scroll vertically. With
    // pages 320 wide the content would be 960 by 0.
    EXPECT_EQ(pages()->contentSize(), (Size{3 * w, 0}));
    auto dots = std::dynamic_pointer_cast<PageControl>(Inspector::findId("introductionDots"));
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->numberOfPages(), 3);
}

TEST_F(Guide, PicturesPerScreenHeight) {
    for (int height : {960, 1136, 1334, 2208}) {
        setScreen(height);
        auto guide = showGuide();
        rig.env.advance(IntroductionController::buildDelay);
        auto scroll = pages();
        for (int i = 0; i < IntroductionController::pages; ++i) {
            // Only the height 960 has pictures of its own. Page 1 is "introduction_img960_1" there
            // and "introduction_img1" on the three taller screens.
            std::string name =
                (height == 960 ? "introduction_img960_" : "introduction_img") + std::to_string(i);
            EXPECT_EQ(IntroductionController::imageName(i, height), name);
            auto view = std::dynamic_pointer_cast<ImageView>(scroll->subviews()[i]);
            ASSERT_TRUE(view && view->image()) << name;
            EXPECT_EQ(view->image(), Image::named(name));
            EXPECT_EQ(view->frame(), (Rect{i * scroll->bounds().size.width, 0, scroll->bounds().size.width,
                                           scroll->bounds().size.height}));
        }
        // Presenting the guide stores "first", so it has to be removed again or the next height
        // would get the log-on form and a null guide.
        UserDefaults::standard().removeObject("first");
    }
    EXPECT_TRUE(Image::missingNames().empty());
}

TEST_F(Guide, IndicatorFollowsWholePagesOfTheOffset) {
    auto guide = showGuide();
    rig.env.advance(IntroductionController::buildDelay);
    // The dot is the offset divided by the page width and rounded down: w / 2 and w - 1 both give
    // 0, and w gives 1. Rounding to the nearest page would give 1 for all three.
    double w = pages()->bounds().size.width;
    dragTo(w / 2); // half a swipe: still the first page
    EXPECT_EQ(currentDot(), 0);
    dragTo(w);
    EXPECT_EQ(currentDot(), 1);
    pages()->endDragging();
    rig.env.advance(1);
    dragTo(w - 1); // back from the second page: the first at once
    EXPECT_EQ(currentDot(), 0);
}

TEST_F(Guide, OnlyTheLastPageCloses) {
    auto guide = showGuide();
    rig.env.advance(IntroductionController::buildDelay);
    double w = pages()->bounds().size.width;
    for (int i = 0; i < 2; ++i) {
        // Setting the offset directly brings the page under the middle of the screen, where the
        // tap lands. Pages 0 and 1 must survive it; page 2, tapped after the loop, must close the
        // guide.
        pages()->setContentOffset({i * w, 0});
        Inspector::tapAt(Screen::main().bounds().center());
        rig.env.advance(1);
        EXPECT_TRUE(front<IntroductionController>()) << "page " << i;
    }
    pages()->setContentOffset({2 * w, 0});
    EXPECT_TRUE(Inspector::tapAt(Screen::main().bounds().center()));
    rig.env.advance(1);
    EXPECT_TRUE(front<LoginController>());
}

} // namespace
} // namespace veltrox::test
