/*
 * Checks what feedback cells show and how high they become for given text, reply, date and photo
 * names. The tests fill a cell through updateUI and read its labels, images and frames back.
 * Calling updateUI again on the same cell imitates table reuse, so leftovers of the earlier
 * content would show up. The photo test also puts the cell in the fixture's window, since the
 * full-size cover is attached there.
 */
#include "Account/FeedbackCell.h"
#include "Account/FDetailCell.h"
#include "Common/Util/ViewSize.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/app/feedback/FeedbackFixture.h"

namespace veltrox::test {
namespace {

using platform::Inspector;

class FeedbackCells : public FeedbackFixture {
protected:
    // The main screen is shared between tests and the list-row test changes its size, so it is put
    // back before another test measures anything.
    ~FeedbackCells() override { platform::Screen::main().reset(); }
    // Space between the text's bottom edge and the cell's, which lets a test check the spacing
    // without knowing the text height.
    static double below(const FeedbackCell& cell) {
        return ViewSize::height(cell) - ViewSize::bottom(*cell.contentLabel());
    }
    const std::string longText = std::string(40, 'w') + "很长的意见" + std::string(200, 'm');
};

TEST_F(FeedbackCells, ListRowSizesItselfToItsTextAndShowsTheReplyMark) {
    auto cell = FeedbackCell::create();
    cell->updateUI("短", "", "2026-12-01 10:00", {});
    EXPECT_EQ(cell->replyImageView()->imageName(), "reply_false");
    EXPECT_DOUBLE_EQ(below(*cell), 32); // 750 pixels wide
    EXPECT_EQ(cell->dateLabel()->text(), "2026-12-01 10:00");
    const double shortHeight = ViewSize::height(*cell);

    cell->updateUI(longText, "已处理", "2026-12-01 10:00", {"a", "b", "c", "d", "e"});
    EXPECT_EQ(cell->replyImageView()->imageName(), "reply_true");
    EXPECT_GT(ViewSize::height(*cell->contentLabel()), 20);
    EXPECT_GT(ViewSize::height(*cell), shortHeight);
    // The photos add 90 to the 32 measured without them.
    EXPECT_DOUBLE_EQ(below(*cell), 122);
    EXPECT_EQ(cell->shownPhotos(), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < FeedbackCell::kPhotos; ++i)
        EXPECT_FALSE(cell->defaultView(i)->isHidden());

    // Reused for an item without photos: the frames hide again.
    cell->updateUI("短", "", "d", {});
    EXPECT_TRUE(cell->defaultView(0)->isHidden());
    EXPECT_DOUBLE_EQ(ViewSize::height(*cell), shortHeight);

    platform::Screen::main().setSize({320, 568}, 2); // 640 pixels
    auto narrow = FeedbackCell::create();
    narrow->updateUI("短", "", "d", {});
    EXPECT_DOUBLE_EQ(below(*narrow), 40);
}

TEST_F(FeedbackCells, DetailShowsTheReplyRowFirstOnlyWhenThereIsAReply) {
    auto cell = FDetailCell::create();
    // The last argument is the row: with a reply, row 0 holds the reply and row 1 the user's own
    // text, and the photo belongs to row 1 only.
    cell->updateUI("我的意见", "感谢反馈", "c-date", "r-date", {"p"}, 0);
    EXPECT_EQ(cell->contentLabel()->text(), "感谢反馈");
    EXPECT_EQ(cell->dateLabel()->text(), "r-date");
    EXPECT_FALSE(cell->replyImg()->isHidden());
    EXPECT_TRUE(cell->contentImg()->isHidden());
    EXPECT_TRUE(cell->shownPhotos().empty());
    EXPECT_DOUBLE_EQ(below(*cell), 51);

    cell->updateUI("我的意见", "感谢反馈", "c-date", "r-date", {"p"}, 1);
    EXPECT_EQ(cell->contentLabel()->text(), "我的意见");
    EXPECT_EQ(cell->dateLabel()->text(), "c-date");
    EXPECT_TRUE(cell->replyImg()->isHidden());
    EXPECT_EQ(cell->shownPhotos(), std::vector<std::string>{"p"});

    cell->updateUI("我的意见", "", "c-date", "", {}, 0); // no reply: row 0 is the user's
    EXPECT_EQ(cell->contentLabel()->text(), "我的意见");
    EXPECT_DOUBLE_EQ(below(*cell), 46);
}

TEST_F(FeedbackCells, LoadedPhotoOpensFullWidthAboveEverythingAndATapClosesIt) {
    auto cell = FDetailCell::create();
    window->addSubview(cell);
    cell->updateUI("我的意见", "", "c", "", {"p1", "p2"}, 1);
    cell->scaleImage(1); // not loaded yet: nothing opens
    EXPECT_FALSE(cell->cover());

    cell->imgView(1)->setImage(photo(platform::Color::rgb(0, 255, 0), 200, 100));
    cell->scaleImage(1);
    // Kept in a local because cell->cover() is empty once the tap has closed it.
    auto cover = cell->cover();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->superview(), window);
    EXPECT_EQ(window->subviews().back(), cover);
    EXPECT_EQ(cover->backgroundColor(), platform::Color::black());
    // A 200 x 100 photo widened to 375 is 375 * 100 / 200 = 187.5 high; centred on 333.5, its top
    // lies at 239.75.
    EXPECT_EQ(cell->bigImageView()->frame(), (platform::Rect{0, 333.5 - 93.75, 375, 187.5}));
    // This point is above the picture, so the cover itself has to take the tap.
    ASSERT_TRUE(Inspector::tapAt({10, 10}));
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(cell->cover());
}

} // namespace
} // namespace veltrox::test
