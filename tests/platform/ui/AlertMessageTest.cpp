// How much of a message an alert shows: a page may say anything at any length, and laying the
// alert out must never hold the main thread.
#include "UiRig.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Inspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace platform::test {
namespace {

size_t lineCount(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Any message shows at once (its alert laid out and on the screen within a fraction of the time
// the whole would take), within a hundred lines of three thousand characters and with "…" where
// it was cut; a message within the bounds shows whole.
TEST(AlertMessage, AMessageOfAnyLengthShowsAtOnceWithinItsBound) {
    UiRig rig;
    auto screen = ViewController::create();
    rig.show(screen);
    struct Case {
        const char* name;
        std::string message;
        std::string shown;
    };
    const std::string sixtyLines = [] {
        std::string text = "第1行";
        for (int line = 2; line <= 60; ++line)
            text += "\n第" + std::to_string(line) + "行";
        return text;
    }();
    const std::vector<Case> cases = {
        {"100,000 characters in one run", repeated("站", 100000), repeated("站", 3000) + "…"},
        {"30,000 short lines", repeated("暂停运营\n", 30000), repeated("暂停运营\n", 99) + "暂停运营…"},
        {"ten megabytes", repeated("a", 10 * 1024 * 1024), repeated("a", 3000) + "…"},
        {"lines cut by the length", repeated(repeated("站", 99) + "\n", 40),
         repeated(repeated("站", 99) + "\n", 29) + repeated("站", 99) + "…"},
        {"emoji not split at the cut", "a" + repeated("🚇", 2000), "a" + repeated("🚇", 1499) + "…"},
        {"CR LF and separators count as lines", repeated("行\r\n", 60) + repeated("段\xE2\x80\xA8", 60),
         repeated("行\r\n", 60) + repeated("段\xE2\x80\xA8", 39) + "段…"},
        {"sixty lines show whole", sixtyLines, sixtyLines},
        {"a message on the bounds shows whole", repeated("站\n", 99) + "站", repeated("站\n", 99) + "站"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        auto alert = Alert::create("", c.message);
        alert->addButton("确定");
        alert->show();
        const std::string screenText = Inspector::screenText();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0);
        const std::string& shown = alert->message();
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(Text::utf16Length(shown), Alert::kShownLength + 1);
        EXPECT_LE(lineCount(shown), Alert::kShownLines);
        EXPECT_NE(screenText.find("alert: — " + shown.substr(0, 30)), std::string::npos);
        ASSERT_TRUE(Inspector::tapText("确定"));
    }
}

} // namespace
} // namespace platform::test
