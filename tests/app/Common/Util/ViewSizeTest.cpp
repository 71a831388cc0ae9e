/*
 * Checks the edge, size and centre helpers against frames worked out by hand. Setters run from a
 * table with a new view for each row, so no change carries over; getters read one view, first with
 * a normal frame and then with negative sizes.
 */
#include "Common/Util/ViewSize.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <functional>

namespace veltrox::test {
namespace {

using platform::Rect;

TEST(ViewSize, SettersChangeOneValueAndKeepTheRest) {
    struct Case {
        const char* name;
        std::function<void(platform::View&)> set;
        Rect expected;
    };
    // The rows start from x 10, y 20, width 30, height 40. Right, bottom and centre move the
    // origin and keep the size: right 100 gives x = 100 - 30 = 70, centerX 100 gives x = 100 - 15
    // = 85. A negative width is turned round: -10 from x 10 spans 0 to 10, so the frame becomes x
    // 0, width 10.
    const Case cases[] = {
        {"right", [](auto& v) { ViewSize::setRight(v, 100); }, {70, 20, 30, 40}},
        {"bottom", [](auto& v) { ViewSize::setBottom(v, 100); }, {10, 60, 30, 40}},
        {"left", [](auto& v) { ViewSize::setLeft(v, 1); }, {1, 20, 30, 40}},
        {"top", [](auto& v) { ViewSize::setTop(v, 2); }, {10, 2, 30, 40}},
        {"width", [](auto& v) { ViewSize::setWidth(v, 50); }, {10, 20, 50, 40}},
        {"height", [](auto& v) { ViewSize::setHeight(v, 5); }, {10, 20, 30, 5}},
        {"negative width", [](auto& v) { ViewSize::setWidth(v, -10); }, {0, 20, 10, 40}},
        {"size",
         [](auto& v) {
             ViewSize::setSize(v, {7, 8});
         },
         {10, 20, 7, 8}},
        {"origin",
         [](auto& v) {
             ViewSize::setOrigin(v, {3, 4});
         },
         {3, 4, 30, 40}},
        {"centerX", [](auto& v) { ViewSize::setCenterX(v, 100); }, {85, 20, 30, 40}},
        {"centerY", [](auto& v) { ViewSize::setCenterY(v, 100); }, {10, 80, 30, 40}},
    };
    for (const auto& c : cases) {
        auto view = platform::View::create({10, 20, 30, 40});
        c.set(*view);
        EXPECT_EQ(view->frame(), c.expected) << c.name;
    }
}

TEST(ViewSize, GettersReadEdgesEvenOfANegativeFrame) {
    auto view = platform::View::create({10, 20, 30, 40});
    EXPECT_EQ(ViewSize::left(*view), 10);
    EXPECT_EQ(ViewSize::right(*view), 40);
    EXPECT_EQ(ViewSize::top(*view), 20);
    EXPECT_EQ(ViewSize::bottom(*view), 60);
    EXPECT_EQ(ViewSize::centerX(*view), 25);
    EXPECT_EQ(ViewSize::centerY(*view), 40);
    // Spans x from 10 - 30 = -20 to 10 and y from 20 - 40 = -20 to 20, so left and top are still
    // the smaller edges and the sizes read as positive.
    view->setFrame({10, 20, -30, -40});
    EXPECT_EQ(ViewSize::left(*view), -20);
    EXPECT_EQ(ViewSize::right(*view), 10);
    EXPECT_EQ(ViewSize::top(*view), -20);
    EXPECT_EQ(ViewSize::bottom(*view), 20);
    EXPECT_EQ(ViewSize::width(*view), 30);
    EXPECT_EQ(ViewSize::height(*view), 40);
}

} // namespace
} // namespace veltrox::test
