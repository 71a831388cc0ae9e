#include "BrowserRig.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"

namespace veltrox::test {
namespace {

// The browser's star stores a confirmed favourite in the local table only while an account is
// logged on: the table is filed by account, and with none there is no one to keep the row for.
class BrowserFavorAccount : public testing::Test {
protected:
    BrowserFavorAccount() { rig.app.storeSession(); }
    BrowserRig rig;
};

TEST_F(BrowserFavorAccount, AReplyAfterALogOffWritesNoLocalRow) {
    struct Case {
        bool loggedOnAtReply;
        bool rowStored;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.loggedOnAtReply ? "still logged on" : "logged off before the reply");
        rig.app.storeSession();
        rig.open(rig.page("/Veltrox/news-10232.html"));
        auto star = rig.star();
        ASSERT_TRUE(star);
        ASSERT_FALSE(star->isSelected());

        rig.app.peer().hold("IF00021015");
        ASSERT_TRUE(platform::Inspector::tap(star));
        ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().heldAnswers() == 1; }))
            << "the change waits at the server";
        if (!c.loggedOnAtReply) platform::UserDefaults::standard().setString("userAccount", "");
        rig.app.peer().release("IF00021015");
        ASSERT_TRUE(rig.waitFor([] { return BrowserRig::toasted("收藏成功"); }));
        EXPECT_TRUE(star->isSelected()) << "the server took the change";
        EXPECT_EQ(rig.isLocalFavor("10232"), c.rowStored);

        rig.app.advance(3.0); // the toast and the overlay go
        rig.stack()->popViewControllerAnimated(false);
    }
}

} // namespace
} // namespace veltrox::test
