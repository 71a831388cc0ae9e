/*
 * Checks the cleaning of outside text before it reaches the log: control characters and line
 * separators become blanks, and addresses lose their query, their fragment and the bulk of any
 * embedded data. The first two tests call the helpers directly through tables of cases, and the
 * last goes through the log itself to show that it cleans what callers hand it.
 */
#include "platform/foundation/LogText.h"
#include "platform/foundation/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Outside text keeps its characters but none that breaks the line or steers a terminal.
TEST(LogText, OneLineBlanksEveryControlCharacterAndLineSeparator) {
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    // One character gives one blank, so CR LF becomes two blanks while the two-byte NEL becomes
    // one. Bytes that are no UTF-8 give one U+FFFD each: the three bytes ED A0 80 yield three.
    // Literals are split where the next letter would be read as a hex digit, and the text with a
    // NUL states its length of 10.
    const std::vector<Case> cases = {
        {"plain text and CJK", "列车 arrives 🚇", "列车 arrives 🚇"},
        {"C0: line feed, carriage return, tab, NUL", std::string("a\nb\r\nc\td\0e", 10), "a b  c d e"},
        {"ESC of a terminal sequence", "a\x1b[31mred", "a [31mred"},
        {"DEL",
         "a\x7f"
         "b",
         "a b"},
        {"C1: NEL and CSI",
         "a\xC2\x85"
         "b\xC2\x9B"
         "c",
         "a b c"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "a b c"},
        {"U+00A0 and U+2027 stay",
         "a\xC2\xA0"
         "b\xE2\x80\xA7"
         "c",
         "a\xC2\xA0"
         "b\xE2\x80\xA7"
         "c"},
        {"bytes that are no UTF-8",
         "a\x85"
         "b\xE2\x80"
         "c\xED\xA0\x80"
         "d",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogText::oneLine(c.text), c.line) << c.name;
}

TEST(LogText, AnAddressKeepsNoQueryAndOfADataAddressOnlyItsStart) {
    struct Case {
        const char* name;
        std::string url;
        std::string logged;
    };
    // A long data address keeps at most 29 bytes before the ellipsis, which takes 3 more.
    // "data:text/plain,0123456789ab" is 28 bytes, and the next character needs 3, so it is left
    // out whole. The scheme is matched without regard to case.
    const std::vector<Case> cases = {
        {"query and fragment", "http://127.0.0.1:8080/pages/notice/a.html?userAccount=100001#top",
         "http://127.0.0.1:8080/pages/notice/a.html"},
        {"fragment alone", "https://example.com/a#userAccount=1", "https://example.com/a"},
        {"a data address", "data:text/html,<script>alert('请立即查看！')</script>",
         "data:text/html,<script>alert(…"},
        {"in capitals",
         "DATA:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==", "DATA:text/html;base64,PHNjcml…"},
        {"short enough to keep whole", "data:,hello", "data:,hello"},
        {"a character that does not fit whole", "data:text/plain,0123456789ab列车",
         "data:text/plain,0123456789ab…"},
        {"a line break in it", "data:text/html,a\nb", "data:text/html,a b"},
        {"a line break in a path",
         "http://127.0.0.1/a\xE2\x80\xA8"
         "b?q=1",
         "http://127.0.0.1/a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogText::address(c.url), c.logged) << c.name;
}

// Whoever logs, a line of the log stays one line.
TEST(LogText, TheLogKeepsEveryLineToOne) {
    LogCapture log;
    Log::warn("WebView: alert(\"a\nb\xE2\x80\xA8"
              "c\x1b[2J\") of a page not on screen");
    Log::error("e\r\nf");
    // The callers above did no cleaning of their own, so the blanks come from the log.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"warning: WebView: alert(\"a b c [2J\") of a page not on screen",
                                        "error: e  f"}));
}

} // namespace
} // namespace platform::test
