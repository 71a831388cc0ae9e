#include "UiRig.h"

#include "platform/foundation/Dates.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// The wheels as the user sees and turns them: the date's parts listed on screen, a tap on a row
// or a drag of a wheel picks the date with that part changed.
class DatePickerWheels : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ViewController> screen = ViewController::create();
    std::shared_ptr<DatePicker> picker = DatePicker::create({0, 100, 320, 216});
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    int changes = 0;

    void SetUp() override {
        rig.show(screen);
        picker->setMinimumDate(*Dates::parse("1866-01-01", "yyyy-MM-dd"));
        picker->setMaximumDate(*Dates::parse("2026-12-15", "yyyy-MM-dd"));
        picker->setDate(*Dates::parse("1990-05-18", "yyyy-MM-dd"));
        picker->addTarget(owner, ControlEvent::ValueChanged, [this](Control&) { ++changes; });
        screen->view()->addSubview(picker);
    }
    std::string date() const { return Dates::format(picker->date(), "yyyy-MM-dd"); }
    // The wheel whose band shows `text`.
    std::shared_ptr<ScrollView> wheelShowing(const std::string& text) {
        auto row = Inspector::findText(text);
        return row ? std::dynamic_pointer_cast<ScrollView>(row->superview()) : nullptr;
    }
};

TEST_F(DatePickerWheels, TheWheelsShowTheDateAndATapOnARowPicksIt) {
    const std::string shown = Inspector::screenText();
    for (const char* part : {"1990年", "5月", "18日", "1989年", "1991年", "4月", "19日"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in\n" << shown;

    struct Case {
        const char* tap;
        const char* picked;
    };
    const Case cases[] = {
        {"1991年", "1991-05-18"},
        {"4月", "1991-04-18"},
        {"20日", "1991-04-20"},
        {"18日", "1991-04-18"},
    };
    int expectedChanges = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(Inspector::tapText(c.tap)) << c.tap;
        EXPECT_EQ(date(), c.picked) << "after tapping " << c.tap;
        EXPECT_EQ(changes, ++expectedChanges);
    }
}

TEST_F(DatePickerWheels, TheDayStaysWithinTheMonthPicked) {
    picker->setDate(*Dates::parse("2000-03-31", "yyyy-MM-dd"));
    ASSERT_TRUE(Inspector::tapText("2月"));
    EXPECT_EQ(date(), "2000-02-29");
    // The day wheel now ends at the 29th.
    const std::string shown = Inspector::screenText();
    EXPECT_NE(shown.find("29日"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("30日"), std::string::npos) << shown;
}

TEST_F(DatePickerWheels, ADraggedWheelSettlesOnTheRowInTheBand) {
    auto years = wheelShowing("1990年");
    ASSERT_TRUE(years);
    Point offset = years->contentOffset();
    // Three rows and a little further: released, the wheel settles three years on.
    Inspector::drag(years, {offset.x, offset.y + 3 * DatePicker::rowHeight + 10});
    rig.env.loop().advance(1.0);
    EXPECT_EQ(date(), "1993-05-18");
    EXPECT_EQ(years->contentOffset().y, offset.y + 3 * DatePicker::rowHeight);

    // Two rows back on the month wheel: March.
    auto months = wheelShowing("5月");
    ASSERT_TRUE(months);
    Inspector::drag(months, {0, months->contentOffset().y - 2 * DatePicker::rowHeight});
    rig.env.loop().advance(1.0);
    EXPECT_EQ(date(), "1993-03-18");
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace platform::test
