// The pull-to-refresh header closes when its refresh ends, whether the refresh ends before or after
// the released list has settled.
#include "UiRig.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class RefreshHeaderTest : public testing::Test {
protected:
    UiRig rig;
    void SetUp() override {
        list = ScrollView::create({0, 0, 375, 440});
        list->setContentSize({375, 2000});
        auto screen = ViewController::create();
        screen->view()->addSubview(list);
        rig.show(screen);
    }
    // A pull far enough to refresh, released at rest.
    void pull() {
        // The -80 offset lies above the top edge, since pulling the list down makes y negative.
        // endDragging then counts as the release, the moment from which replyAfter is measured.
        list->beginDragging();
        list->dragTo({0, -80});
        list->endDragging();
    }
    // A closed header must leave neither its idle text nor its busy text in the screen dump.
    static bool headerShows() {
        auto screen = Inspector::screenText();
        return screen.find("下拉可以刷新") != std::string::npos ||
               screen.find("正在刷新数据中") != std::string::npos;
    }

    std::shared_ptr<ScrollView> list;
};

TEST_F(RefreshHeaderTest, ClosesWhenTheRefreshEndsBeforeOrAfterTheListSettles) {
    struct Case {
        const char* name;
        double replyAfter; // seconds after the release
    } cases[] = {{"reply at once", 0}, {"reply during the settle", 0.1}, {"reply after the settle", 1}};
    // The rig and the list serve all three cases, so each round first puts the inset and offset
    // back to zero and installs a new header.
    for (const auto& c : cases) {
        auto owner = std::make_shared<int>(0);
        int refreshes = 0;
        list->setContentInset({});
        list->setContentOffset({0, 0});
        list->setRefreshHeader(RefreshHeader::create(owner, [&] { ++refreshes; }));
        pull();
        // Without a running refresh the endRefreshing below would prove nothing, so a wrong count
        // ends the test here.
        ASSERT_EQ(refreshes, 1) << c.name;
        rig.env.advance(c.replyAfter);
        list->refreshHeader()->endRefreshing();
        // One more second lets a settle still under way finish, so the checks read the resting
        // position.
        rig.env.advance(1);
        EXPECT_EQ(list->contentInset().top, 0) << c.name;
        EXPECT_EQ(list->contentOffset().y, 0) << c.name;
        EXPECT_FALSE(headerShows()) << c.name << "\n" << Inspector::screenText();
    }
}

} // namespace
} // namespace platform::test
