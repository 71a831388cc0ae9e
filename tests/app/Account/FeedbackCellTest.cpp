/*
 * Tests how a feedback row and its detail variant lay out text, date, reply mark and up to three
 * photos, and how a photo opens full screen. Each test puts a cell on the rig's window, fills it
 * through updateUI, then reads back what the view tree shows by identifier. The photo tests also
 * drive the rig's environment, because images arrive after updateUI has returned. Several tests
 * fill the same cell twice, so that anything left from the earlier item would show up.
 */
#include "Account/FeedbackCell.h"
#include "Account/FDetailCell.h"
#include "Common/Util/ViewSize.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/app/Account/FeedbackRig.h"
#include "tests/apphelp/OnScreen.h"

namespace veltrox::test {
namespace {

using platform::Inspector;

// GoogleTest builds a new fixture for each test, so addresses served and cells added to the window
// through one rig do not carry over to the next test's rig.
class FeedbackCells : public testing::Test {
protected:
    FeedbackRig rig;

    // The room under the row's text, as the row on the window shows it.
    static double below(const FeedbackCell& cell) {
        // Without a text view the result is -1, which matches none of the expected gaps, so a
        // missing text fails the comparison instead of crashing.
        auto text = idIn(cell, "feedbackText");
        return text ? ViewSize::height(cell) - ViewSize::bottom(*text) : -1;
    }
    static std::string text(const FeedbackCell& cell) { return FeedbackRig::textIn(cell, "feedbackText"); }
    static std::string date(const FeedbackCell& cell) { return FeedbackRig::textIn(cell, "feedbackDate"); }
    // Returns the image's name, so one comparison tells the replied state, the unreplied state and
    // an absent mark apart.
    static std::string mark(const FeedbackCell& cell) {
        auto view = FeedbackRig::imageIn(cell, "replyMark");
        return view ? view->imageName() : "<hidden>";
    }
    static std::shared_ptr<platform::ImageView> photo(const FeedbackCell& cell, int n) {
        // n counts from 1, as the identifiers do: photo(cell, 2) looks up "feedbackPhoto2".
        return FeedbackRig::imageIn(cell, "feedbackPhoto" + std::to_string(n));
    }
    static bool showsFrame(const FeedbackCell& cell, int n) {
        return idIn(cell, "feedbackFrame" + std::to_string(n)) != nullptr;
    }
    // A row on the window, where the user sees it.
    template <typename Cell> std::shared_ptr<Cell> shown(std::shared_ptr<Cell> cell) {
        rig.window->addSubview(cell);
        return cell;
    }
    // replyDate is not set here; a test that needs one assigns it afterwards.
    static FeedbackInfo item(std::string content, std::vector<std::string> photos = {},
                             std::string reply = "", std::string commitDate = "") {
        FeedbackInfo info;
        info.content = std::move(content);
        info.imgList = std::move(photos);
        info.reply = std::move(reply);
        info.commitDate = std::move(commitDate);
        return info;
    }
    // 245 characters without a single space, so the row has to wrap it without word gaps to break
    // at.
    const std::string longText = std::string(40, 'w') + "很长的意见" + std::string(200, 'm');
};

TEST_F(FeedbackCells, ListRowSizesItselfToItsTextAndShowsTheReplyMark) {
    auto cell = shown(FeedbackCell::create());
    cell->updateUI(item("短", {}, "", "2026-12-01 10:00"));
    EXPECT_EQ(mark(*cell), "reply_false");
    EXPECT_DOUBLE_EQ(below(*cell), 32); // 750 pixels wide
    EXPECT_EQ(date(*cell), "2026-12-01 10:00");
    const double shortHeight = ViewSize::height(*cell);

    // Five photos are given although the row has room for three; the checks below expect the first
    // three, in order.
    cell->updateUI(item(longText, {"a", "b", "c", "d", "e"}, "已处理", "2026-12-01 10:00"));
    EXPECT_EQ(mark(*cell), "reply_true");
    ASSERT_TRUE(idIn(*cell, "feedbackText"));
    EXPECT_GT(ViewSize::height(*idIn(*cell, "feedbackText")), 20);
    EXPECT_GT(ViewSize::height(*cell), shortHeight);
    // The photo strip adds 90 to the 32 left under the text of a row without photos.
    EXPECT_DOUBLE_EQ(below(*cell), 122);
    EXPECT_EQ(cell->shownPhotos(), (std::vector<std::string>{"a", "b", "c"}));
    for (int n = 1; n <= FeedbackCell::kPhotos; ++n)
        EXPECT_TRUE(showsFrame(*cell, n)) << n;

    // Reused for an item without photos: the frames hide again.
    cell->updateUI(item("短", {}, "", "d"));
    EXPECT_FALSE(showsFrame(*cell, 1));
    EXPECT_DOUBLE_EQ(ViewSize::height(*cell), shortHeight);

    platform::Screen::main().setSize({320, 568}, 2); // 640 pixels
    // A new cell is made after the screen has changed, so the expected gap of 40 does not depend
    // on the earlier cell adapting.
    auto narrow = shown(FeedbackCell::create());
    narrow->updateUI(item("短", {}, "", "d"));
    EXPECT_DOUBLE_EQ(below(*narrow), 40);
}

TEST_F(FeedbackCells, DetailShowsTheReplyRowFirstOnlyWhenThereIsAReply) {
    auto replied = item("我的意见", {"p"}, "感谢反馈", "c-date");
    replied.replyDate = "r-date";
    auto cell = shown(FDetailCell::create());
    cell->updateUI(replied, 0);
    EXPECT_EQ(text(*cell), "感谢反馈");
    EXPECT_EQ(date(*cell), "r-date");
    EXPECT_TRUE(FeedbackRig::imageIn(*cell, "replyMark"));
    EXPECT_FALSE(FeedbackRig::imageIn(*cell, "ownMark"));
    EXPECT_TRUE(cell->shownPhotos().empty());
    EXPECT_DOUBLE_EQ(below(*cell), 51);

    // The same cell and item with row index 1: the reply's text, date and mark must give way to
    // the user's own.
    cell->updateUI(replied, 1);
    EXPECT_EQ(text(*cell), "我的意见");
    EXPECT_EQ(date(*cell), "c-date");
    EXPECT_FALSE(FeedbackRig::imageIn(*cell, "replyMark"));
    EXPECT_EQ(cell->shownPhotos(), std::vector<std::string>{"p"});

    cell->updateUI(item("我的意见", {}, "", "c-date"), 0); // no reply: row 0 is the user's
    EXPECT_EQ(text(*cell), "我的意见");
    EXPECT_DOUBLE_EQ(below(*cell), 46);
}

TEST_F(FeedbackCells, PhotosLoadFromTheirAddressesAndAFailedOneKeepsItsFrameAndOpensNothing) {
    // Only 2.png is served; 1.png has no answer prepared, which makes its load the failing one.
    rig.serve("http://photos.test/2.png", rig.photo(platform::Color::rgb(0, 255, 0), 200, 100));
    auto cell = shown(FDetailCell::create());
    cell->updateUI(item("我的意见", {"http://photos.test/1.png", "http://photos.test/2.png"}), 1);
    ASSERT_TRUE(photo(*cell, 2));
    EXPECT_FALSE(photo(*cell, 2)->image()); // no placeholder while loading
    ASSERT_TRUE(rig.env.runUntil([&] { return photo(*cell, 2)->image() != nullptr; }));
    EXPECT_EQ(photo(*cell, 2)->image()->pixelWidth(), 200);
    EXPECT_TRUE(rig.env.runUntilIdle()); // the failed load has answered by now

    // The failed photo: frame and empty view stay; a tap on it opens nothing.
    EXPECT_TRUE(showsFrame(*cell, 1));
    ASSERT_TRUE(photo(*cell, 1));
    EXPECT_FALSE(photo(*cell, 1)->image());
    Inspector::tap(photo(*cell, 1));
    EXPECT_FALSE(Inspector::findId("bigImageCover"));

    // The loaded one opens full-width, centred on black, above everything; a tap anywhere closes it.
    ASSERT_TRUE(Inspector::tap(photo(*cell, 2)));
    auto cover = Inspector::findId("bigImageCover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->superview(), rig.window);
    EXPECT_EQ(rig.window->subviews().back(), cover);
    EXPECT_EQ(cover->frame(), platform::Screen::main().bounds());
    EXPECT_EQ(cover->backgroundColor(), platform::Color::black());
    ASSERT_TRUE(Inspector::findId("bigImage"));
    // The 200 by 100 photo scaled to the 375 wide screen is 187.5 high; half of that, 93.75, above
    // the middle at 333.5 puts its top at 239.75.
    EXPECT_EQ(Inspector::findId("bigImage")->frame(), (platform::Rect{0, 333.5 - 93.75, 375, 187.5}));
    // This point lies in the black area above the picture, so the cover itself has to react to the
    // tap.
    ASSERT_TRUE(Inspector::tapAt({10, 10}));
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(Inspector::findId("bigImageCover"));
}

TEST_F(FeedbackCells, AReusedCellNeverShowsThePhotoOfTheRowItShowedBefore) {
    rig.serve("http://photos.test/old.png", rig.photo(platform::Color::rgb(255, 0, 0)));
    auto cell = shown(FeedbackCell::create());
    cell->updateUI(item("旧", {"http://photos.test/old.png"}));
    // The second address is not served, so an image in the first slot could only come from the
    // earlier item's load.
    cell->updateUI(item("新", {"http://photos.test/missing.png"}));
    EXPECT_TRUE(rig.env.runUntilIdle());
    ASSERT_TRUE(photo(*cell, 1));
    EXPECT_FALSE(photo(*cell, 1)->image());
}

} // namespace
} // namespace veltrox::test
