// The feedback list and detail against the local peer: loading, the reply flag, rows and photos,
// the hand-over to the detail, and how the settings row and the form lead here.
#include "Account/FDetailCell.h"
#include "Account/FeedbackCell.h"
#include "Account/FeedbackController.h"
#include "Account/FeedbackDetailController.h"
#include "Account/FeedbackListController.h"
#include "Account/SetUpController.h"
#include "tests/app/Account/AccountRig.h"
#include "tests/app/Account/FeedbackRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

#include <chrono>

namespace veltrox::test {
namespace {

using namespace platform;
using nlohmann::json;

// GoogleTest builds a new fixture for each test, so every test starts with its own rig. The lookup
// helpers are static because they search the screen or the given row and need nothing from the
// rig.
class FeedbackList : public testing::Test {
protected:
    AccountRig rig;
    // The list scene pushed on a new stack, after its request has been answered.
    std::shared_ptr<FeedbackListController> openList() {
        // A function that returns a value can't use ASSERT_*, so failures are recorded with
        // EXPECT_* and a missing scene is returned as nullptr. Callers that go on to use the list
        // have to check it.
        auto list = Storyboard::named("Main")->instantiate<FeedbackListController>("feedbackListController");
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        rig.showPushed(list);
        EXPECT_TRUE(rig.settle(answered));
        return list;
    }
    // The list's request has been answered: its overlay has gone or is fading.
    static bool answered() {
        // Also true when no overlay exists at all, so it is only meaningful once the list has been
        // shown and has put its overlay up. An alpha below 1 counts as answered, which spares the
        // tests from waiting for the fade to end.
        auto hud = Inspector::find<ProgressHUD>();
        return !hud || !hud->isShowing() || hud->alpha() < 1;
    }
    template <typename Cell>
    static std::shared_ptr<Cell> cellAt(const std::shared_ptr<TableView>& table, int row) {
        // Yields nullptr both when the table gives no cell for the row and when the cell is of
        // another class, so a null check on the result also checks the cell type.
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath({0, row}));
    }
    static int rows(const std::shared_ptr<TableView>& table) { return table->numberOfRowsInSection(0); }
    // The list's table and the detail's, as the screen shows them.
    static std::shared_ptr<TableView> table(const std::string& id) {
        // Searches by id across what is on screen, so the result depends on which scene is showing
        // at the time of the call.
        return std::dynamic_pointer_cast<TableView>(Inspector::findId(id));
    }
    static std::shared_ptr<TableView> listTable() { return table("feedbackList"); }
    static std::shared_ptr<TableView> detailTable() { return table("feedbackDetail"); }
    // List cells and detail cells carry the same view ids, which lets these helpers read either
    // kind of row.
    static std::string text(const View& row) { return FeedbackRig::textIn(row, "feedbackText"); }
    static std::string date(const View& row) { return FeedbackRig::textIn(row, "feedbackDate"); }
    static std::string mark(const View& row) {
        auto view = FeedbackRig::imageIn(row, "replyMark");
        // The placeholder keeps a mark that isn't shown apart from one that is shown with an empty
        // image name.
        return view ? view->imageName() : "<hidden>";
    }
    // Photo `n` (1..3) of a row as shown; nullptr while hidden.
    static std::shared_ptr<ImageView> photo(const View& row, int n) {
        return FeedbackRig::imageIn(row, "feedbackPhoto" + std::to_string(n));
    }
    // A photo view can be showing before its image has arrived, so both are checked; tests poll
    // this while the download runs.
    static bool loaded(const View& row, int n) { return photo(row, n) && photo(row, n)->image(); }
    // What a row shows of its item: the user's text and which of the photos are there.
    static std::string shownItem(const View& row) {
        // A row with two photos gives its text followed by " [photo] [photo] [-]". Being a plain
        // string, it can be taken from a list row and compared later with a detail row of a
        // different class.
        std::string shown = text(row);
        for (int n = 1; n <= FeedbackCell::kPhotos; ++n)
            shown += photo(row, n) ? " [photo]" : " [-]";
        return shown;
    }
    std::string image(const std::string& name) const { return rig.peer.webBaseUrl() + "/images/" + name; }
    static std::string flag() { return UserDefaults::standard().stringForKey("f_l_flg").value_or("(none)"); }
};

TEST_F(FeedbackList, ShowsTheUsersItemsWithTheirPhotosAndClearsTheReplyFlag) {
    rig.logOn();
    // Set to "1" first so that the "0" found below can only have been written by opening the list.
    UserDefaults::standard().setString("f_l_flg", "1");
    // Holding the answer back keeps the loading state in place long enough to be examined; it must
    // be set before the list is shown, since showing it sends the request.
    rig.peer.hold("IF00021014");
    auto list = Storyboard::named("Main")->instantiate<FeedbackListController>("feedbackListController");
    rig.showPushed(list);
    auto hud = Inspector::find<ProgressHUD>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "加载中");
    // Checked while the answer is still held, so the flag is cleared on opening and doesn't wait
    // for the list to arrive.
    EXPECT_EQ(flag(), "0");
    ASSERT_TRUE(rig.env.runUntil([&] { return rig.peer.heldAnswers() == 1; }));
    EXPECT_TRUE(Inspector::isVisible(*hud)) << "the overlay stays while the list is on its way";
    rig.peer.release("IF00021014");
    ASSERT_TRUE(rig.settle(answered));
    // The shared pointer keeps the overlay alive after its removal, so a missing superview can
    // still be observed.
    EXPECT_FALSE(hud->superview());

    auto table = listTable();
    ASSERT_TRUE(table);
    ASSERT_EQ(rows(table), 2);
    auto replied = cellAt<FeedbackCell>(table, 0);
    auto open = cellAt<FeedbackCell>(table, 1);
    ASSERT_TRUE(replied && open);
    EXPECT_EQ(text(*replied), "人民广场站的WiFi信号有点弱，经常断线。");
    EXPECT_EQ(date(*replied), "2026-12-10 08:42:13");
    EXPECT_EQ(mark(*replied), "reply_true");
    EXPECT_EQ(mark(*open), "reply_false");
    // Each row is as high as its cell made itself.
    for (int row = 0; row < 2; ++row)
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, row}).height(),
                         cellAt<TableViewCell>(table, row)->frame().height());
    // The first row has photos and the second has none, so equal heights would mean the rows
    // aren't sized by their content.
    EXPECT_GT(table->rectForRowAtIndexPath({0, 0}).height(), table->rectForRowAtIndexPath({0, 1}).height());

    // The two photos of the first item (its empty address left out) come from the file server.
    ASSERT_TRUE(rig.env.runUntil([&] { return loaded(*replied, 1) && loaded(*replied, 2); }));
    EXPECT_FALSE(photo(*replied, 3));
    EXPECT_FALSE(idIn(*open, "feedbackFrame1"));
}

TEST_F(FeedbackList, NoRowsWhenTheListIsEmptyOrCannotBeFetchedAndTheFlagIsClearedEitherWay) {
    struct Case {
        const char* name;
        peer::Script script;
        std::vector<std::string> toasts;
    };
    rig.logOn();
    for (const auto& c : {Case{"empty", peer::Script::body({{"suggestionList", json::array()}}), {}},
                          Case{"failed",
                               peer::Script::rejection("09999", "系统繁忙，请稍后再试"),
                               {"系统繁忙，请稍后再试"}}}) {
        SCOPED_TRACE(c.name);
        // Set again on every pass; otherwise the "0" left by the first case would satisfy the
        // check in the second.
        UserDefaults::standard().setString("f_l_flg", "1");
        rig.peer.script("IF00021014", c.script);
        auto list = openList();
        ASSERT_TRUE(list);
        auto table = listTable();
        ASSERT_TRUE(table) << "the list shows, empty";
        EXPECT_EQ(rows(table), 0);
        EXPECT_TRUE(table->visibleCells().empty());
        EXPECT_FALSE(table->isHidden());
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(flag(), "0");
        // Lets a message run out before the next pass, so one case's toast can't be counted in
        // another's, whatever order the cases stand in.
        rig.env.advance(5); // the toast goes
    }
}

TEST_F(FeedbackList, SelectingARowPushesTheDetailOfThatItemWithTheReplyFirst) {
    rig.logOn();
    openList();
    auto items = listTable();
    ASSERT_TRUE(items);
    ASSERT_EQ(rows(items), 2);
    auto second = cellAt<FeedbackCell>(items, 1);
    ASSERT_TRUE(second);
    // Taken before the press, while the list row is on screen, to compare with what the detail
    // shows.
    const std::string secondItem = shownItem(*second);

    // The item without a reply: one grey row with the user's text.
    ASSERT_TRUE(pressRow(*items, {0, 1}));
    rig.env.advance(1);
    auto detail = front<FeedbackDetailController>();
    ASSERT_TRUE(detail);
    // The row must not stay selected, or it would still be highlighted on the way back.
    EXPECT_FALSE(items->indexPathForSelectedRow());
    auto shown = detailTable();
    ASSERT_TRUE(shown);
    ASSERT_EQ(rows(shown), 1);
    auto only = cellAt<FDetailCell>(shown, 0);
    ASSERT_TRUE(only);
    EXPECT_EQ(text(*only), "希望增加夜间线路的资讯。");
    EXPECT_EQ(shownItem(*only), secondItem);
    EXPECT_EQ(only->backgroundColor(), Color::rgb(249, 249, 249));

    ASSERT_TRUE(Inspector::tap(Inspector::findId("navBack")));
    rig.env.advance(1);
    // Compares pointers: going back has to reveal the same table, not a rebuilt one, which is also
    // why items can be used again below.
    ASSERT_EQ(listTable(), items);
    auto first = cellAt<FeedbackCell>(items, 0);
    ASSERT_TRUE(first);
    const std::string firstItem = shownItem(*first);
    ASSERT_TRUE(pressRow(*items, {0, 0}));
    rig.env.advance(1);
    detail = front<FeedbackDetailController>();
    ASSERT_TRUE(detail);
    shown = detailTable();
    ASSERT_TRUE(shown);
    // With a reply there are two rows, the reply at 0 and the user's own text at 1; without one,
    // as above, the user's text is row 0.
    ASSERT_EQ(rows(shown), 2);
    auto reply = cellAt<FDetailCell>(shown, 0);
    auto mine = cellAt<FDetailCell>(shown, 1);
    ASSERT_TRUE(reply && mine);
    EXPECT_EQ(text(*reply), "感谢反馈！我们已通知运维人员对人民广场站的热点进行检修。");
    EXPECT_EQ(date(*reply), "2026-12-11 10:05:00");
    EXPECT_EQ(reply->backgroundColor(), Color::white());
    EXPECT_EQ(text(*mine), "人民广场站的WiFi信号有点弱，经常断线。");
    EXPECT_EQ(shownItem(*mine), firstItem);
    EXPECT_EQ(mine->backgroundColor(), Color::rgb(249, 249, 249));
    EXPECT_EQ(mine->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_DOUBLE_EQ(shown->rectForRowAtIndexPath({0, 1}).height(), mine->frame().height());
}

TEST_F(FeedbackList, FivePhotosShowThreeFromTheFileServerAndALoadedOneOpensAboveTheNavigationBar) {
    rig.logOn();
    // Five addresses, two more than a row can show, with the first naming a picture that can't be
    // loaded.
    const json item{{"commitDate", "2026-12-13 07:15:00"},
                    {"content", "车厢里连不上网。"},
                    {"reply", ""},
                    {"replyDate", ""},
                    {"img",
                     {image("no_such_photo.jpg"), image("feedback_1.jpg"), image("feedback_2.jpg"),
                      image("news_10231.jpg"), image("news_10232.jpg")}}};
    // The inner braces turn the single item into a one-element array, which the row count below
    // confirms.
    rig.peer.script("IF00021014", peer::Script::body({{"suggestionList", {item}}}));
    ASSERT_TRUE(openList());
    auto items = listTable();
    ASSERT_TRUE(items);
    ASSERT_EQ(rows(items), 1);
    auto row = cellAt<FeedbackCell>(items, 0);
    EXPECT_EQ(row->shownPhotos().size(), 3u);
    // All three frames are expected, so the photo that can't be loaded still keeps its place.
    for (int n = 1; n <= FeedbackCell::kPhotos; ++n)
        EXPECT_TRUE(idIn(*row, "feedbackFrame" + std::to_string(n))) << n;

    ASSERT_TRUE(Inspector::tap(row));
    rig.env.advance(1);
    auto detail = front<FeedbackDetailController>();
    ASSERT_TRUE(detail);
    auto shown = detailTable();
    ASSERT_TRUE(shown);
    auto cell = cellAt<FDetailCell>(shown, 0);
    ASSERT_TRUE(cell);
    // The first three addresses in their order, with the missing picture still counted:
    // feedback_1.jpg is therefore photo 2 and feedback_2.jpg photo 3. That is why the wait below
    // leaves out photo 1, which would never finish.
    EXPECT_EQ(cell->shownPhotos(),
              (std::vector<std::string>{image("no_such_photo.jpg"), image("feedback_1.jpg"),
                                        image("feedback_2.jpg")}));
    ASSERT_TRUE(rig.env.runUntil([&] { return loaded(*cell, 2) && loaded(*cell, 3); }));

    // A loaded photo opens on the rig.window, in front of the navigation bar; a tap there closes it.
    const auto picture = photo(*cell, 2)->image();
    ASSERT_TRUE(Inspector::tap(photo(*cell, 2)));
    auto cover = Inspector::findId("bigImageCover");
    ASSERT_TRUE(cover);
    // The last subview is drawn on top, so being at the back of the list puts the cover in front
    // of everything else in the window.
    EXPECT_EQ(rig.window->subviews().back(), cover);
    EXPECT_EQ(cover->frame(), Screen::main().bounds());
    auto big = std::dynamic_pointer_cast<ImageView>(Inspector::findId("bigImage"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->image(), picture);
    ASSERT_TRUE(Inspector::tapAt({20, 30})); // on the navigation bar's place
    EXPECT_FALSE(cover->superview());
    // The detail is still in front, so the tap was taken by the cover and didn't reach the
    // navigation bar beneath it.
    EXPECT_EQ(front<FeedbackDetailController>(), detail);
}

TEST_F(FeedbackList, SettingsRowOpensTheFormAndTheFormsListButtonTheList) {
    rig.logOn();
    rig.showPushed(Storyboard::named("Main")->instantiate<SetUpController>("setupController"));
    ASSERT_TRUE(Inspector::tapText("意见反馈"));
    rig.env.advance(1);
    ASSERT_TRUE(front<FeedbackController>());
    ASSERT_TRUE(Inspector::tapText("我的反馈"));
    rig.env.advance(1);
    ASSERT_TRUE(front<FeedbackListController>());
    // Only the sending of the request is awaited here; the rows it brings are covered by the tests
    // above.
    ASSERT_TRUE(rig.waitForRequests("IF00021014"));
}

} // namespace
} // namespace veltrox::test
