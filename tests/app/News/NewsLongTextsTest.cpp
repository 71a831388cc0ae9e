// Long server texts on the news rows: each template keeps the height its row is given, and what does
// not fit ends with an ellipsis inside the row, never running off the screen.
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"

#include "News/NewsCell.h"
#include "News/NewsRow.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewDrawers.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

const std::string kAuthor = "城市轨道交通集团有限公司运营管理部新闻中心";
const std::string kLabel = "年度最佳地铁摄影作品评选活动特别推荐专题";

json longItem(int i, const std::string& newsTemplate) {
    json item = newsItem(
        std::to_string(71000 + i), newsTemplate,
        "跨年夜多条线路延长运营至次日凌晨一点，部分车站增开临时出入口",
        "为保障跨年夜市民出行，地铁运营公司决定延长末班车时间，并在人流密集车站增派工作人员。", kAuthor);
    item["label"] = kLabel;
    return item;
}

class NewsLongTextsTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }

    NewsRig rig;
};

// A source and a tag as long as a line take what their row leaves them and end there: each lies
// within the row, with its ink inside its own frame, in every template, and the row keeps its height.
TEST_F(NewsLongTextsTest, ALongSourceAndTagEndInsideTheirRow) {
    const char* templates[] = {"1", "0", "3", "2", "4", "5"};
    json items = json::array();
    for (int i = 0; i < 6; ++i)
        items.push_back(longItem(i, templates[i]));
    rig.scriptChannel(items);
    rig.showNews();
    auto t = rig.table(0);
    ASSERT_EQ(t->numberOfRowsInSection(1), 6);
    for (int row = 0; row < 6; ++row) {
        auto cell = rig.shownRow(row, platform::TableViewScrollPosition::Middle);
        ASSERT_TRUE(cell) << templates[row];
        auto window = cell->window();
        ASSERT_TRUE(window);
        platform::Rect rowRect = cell->convertRect_toView(cell->bounds(), window.get());
        EXPECT_DOUBLE_EQ(rowRect.height(),
                         NewsRow::height(rig.list(0).newsList[size_t(row)], rowRect.width()))
            << templates[row] << ": the row keeps its template's height";
        for (const auto& text : {kAuthor, kLabel}) {
            auto label = labelIn(*cell, text);
            ASSERT_TRUE(label) << templates[row] << ": " << text;
            platform::Rect shown = label->convertRect_toView(label->bounds(), window.get());
            EXPECT_LE(shown.maxX(), rowRect.maxX() - NewsRow::kMargin + 0.5)
                << templates[row] << ": " << text;
            auto drawn = platform::drawnTextOf(*label);
            ASSERT_TRUE(drawn) << templates[row] << ": " << text;
            EXPECT_LE(drawn->ink.maxX(), label->bounds().width() + 0.5) << templates[row] << ": " << text;
        }
    }
}

} // namespace
} // namespace veltrox::test
