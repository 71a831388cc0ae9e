#include "Account/FeedbackCell.h"
#include "Account/FDetailCell.h"
#include "Common/Util/ViewSize.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/app/Account/FeedbackRig.h"

namespace veltrox::test {
namespace {

using platform::Inspector;

class FeedbackCells : public testing::Test {
protected:
    FeedbackRig rig;

    static double below(const FeedbackCell& cell) {
        return ViewSize::height(cell) - ViewSize::bottom(*cell.contentLabel());
    }
    static FeedbackInfo item(std::string content, std::vector<std::string> photos = {},
                             std::string reply = "", std::string commitDate = "") {
        FeedbackInfo info;
        info.content = std::move(content);
        info.imgList = std::move(photos);
        info.reply = std::move(reply);
        info.commitDate = std::move(commitDate);
        return info;
    }
    const std::string longText = std::string(40, 'w') + "很长的意见" + std::string(200, 'm');
};

TEST_F(FeedbackCells, ListRowSizesItselfToItsTextAndShowsTheReplyMark) {
    auto cell = FeedbackCell::create();
    cell->updateUI(item("短", {}, "", "2026-12-01 10:00"));
    EXPECT_EQ(cell->replyImageView()->imageName(), "reply_false");
    EXPECT_DOUBLE_EQ(below(*cell), 32); // 750 pixels wide
    EXPECT_EQ(cell->dateLabel()->text(), "2026-12-01 10:00");
    const double shortHeight = ViewSize::height(*cell);

    cell->updateUI(item(longText, {"a", "b", "c", "d", "e"}, "已处理", "2026-12-01 10:00"));
    EXPECT_EQ(cell->replyImageView()->imageName(), "reply_true");
    EXPECT_GT(ViewSize::height(*cell->contentLabel()), 20);
    EXPECT_GT(ViewSize::height(*cell), shortHeight);
    EXPECT_DOUBLE_EQ(below(*cell), 122);
    EXPECT_EQ(cell->shownPhotos(), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < FeedbackCell::kPhotos; ++i)
        EXPECT_FALSE(cell->defaultView(i)->isHidden());

    // Reused for an item without photos: the frames hide again.
    cell->updateUI(item("短", {}, "", "d"));
    EXPECT_TRUE(cell->defaultView(0)->isHidden());
    EXPECT_DOUBLE_EQ(ViewSize::height(*cell), shortHeight);

    platform::Screen::main().setSize({320, 568}, 2); // 640 pixels
    auto narrow = FeedbackCell::create();
    narrow->updateUI(item("短", {}, "", "d"));
    EXPECT_DOUBLE_EQ(below(*narrow), 40);
}

TEST_F(FeedbackCells, DetailShowsTheReplyRowFirstOnlyWhenThereIsAReply) {
    auto replied = item("我的意见", {"p"}, "感谢反馈", "c-date");
    replied.replyDate = "r-date";
    auto cell = FDetailCell::create();
    cell->updateUI(replied, 0);
    EXPECT_EQ(cell->contentLabel()->text(), "感谢反馈");
    EXPECT_EQ(cell->dateLabel()->text(), "r-date");
    EXPECT_FALSE(cell->replyImg()->isHidden());
    EXPECT_TRUE(cell->contentImg()->isHidden());
    EXPECT_TRUE(cell->shownPhotos().empty());
    EXPECT_DOUBLE_EQ(below(*cell), 51);

    cell->updateUI(replied, 1);
    EXPECT_EQ(cell->contentLabel()->text(), "我的意见");
    EXPECT_EQ(cell->dateLabel()->text(), "c-date");
    EXPECT_TRUE(cell->replyImg()->isHidden());
    EXPECT_EQ(cell->shownPhotos(), std::vector<std::string>{"p"});

    cell->updateUI(item("我的意见", {}, "", "c-date"), 0); // no reply: row 0 is the user's
    EXPECT_EQ(cell->contentLabel()->text(), "我的意见");
    EXPECT_DOUBLE_EQ(below(*cell), 46);
}

TEST_F(FeedbackCells, PhotosLoadFromTheirAddressesAndAFailedOneKeepsItsFrameAndOpensNothing) {
    rig.serve("http://photos.test/2.png", rig.photo(platform::Color::rgb(0, 255, 0), 200, 100));
    auto cell = FDetailCell::create();
    rig.window->addSubview(cell);
    cell->updateUI(item("我的意见", {"http://photos.test/1.png", "http://photos.test/2.png"}), 1);
    EXPECT_FALSE(cell->imgView(1)->image()); // no placeholder while loading
    ASSERT_TRUE(rig.env.runUntil([&] { return cell->imgView(1)->image() != nullptr; }));
    EXPECT_EQ(cell->imgView(1)->image()->pixelWidth(), 200);
    EXPECT_TRUE(rig.env.runUntilIdle()); // the failed load has answered by now

    // The failed photo: frame and empty view stay; a tap on it opens nothing.
    EXPECT_FALSE(cell->defaultView(0)->isHidden());
    EXPECT_FALSE(cell->imgView(0)->isHidden());
    EXPECT_FALSE(cell->imgView(0)->image());
    Inspector::tap(cell->imgView(0));
    EXPECT_FALSE(cell->cover());

    // The loaded one opens full-width, centred on black, above everything; a tap anywhere closes it.
    ASSERT_TRUE(Inspector::tap(cell->imgView(1)));
    auto cover = cell->cover();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->superview(), rig.window);
    EXPECT_EQ(rig.window->subviews().back(), cover);
    EXPECT_EQ(cover->frame(), platform::Screen::main().bounds());
    EXPECT_EQ(cover->backgroundColor(), platform::Color::black());
    EXPECT_EQ(cell->bigImageView()->frame(), (platform::Rect{0, 333.5 - 93.75, 375, 187.5}));
    ASSERT_TRUE(Inspector::tapAt({10, 10}));
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(cell->cover());
}

TEST_F(FeedbackCells, AReusedCellNeverShowsThePhotoOfTheRowItShowedBefore) {
    rig.serve("http://photos.test/old.png", rig.photo(platform::Color::rgb(255, 0, 0)));
    auto cell = FeedbackCell::create();
    cell->updateUI(item("旧", {"http://photos.test/old.png"}));
    cell->updateUI(item("新", {"http://photos.test/missing.png"}));
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_FALSE(cell->imgView(0)->image());
}

} // namespace
} // namespace veltrox::test
