/*
 * Runs BrowserChrome through short scripts of navigation events and checks what ends up visible.
 * The helpers build steps, the first test's loop turns each step into a call on a fresh
 * BrowserChrome, and summary() flattens the result into one string to compare. The verdicts that
 * answered() returns are collected on the side and compared as a list. A second test covers the
 * star, which depends on the content id and the log-on, and the share button, which depends on the
 * favourite's share address.
 */
#include "WiFi/BrowserChrome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

// A navigation's chrome: the page it makes the one to return to (none: unchanged), then the
// close button and the tip bar.
WebNavigationAction navigation(const char* webUrl, Visibility close, Visibility tip) {
    WebNavigationAction action;
    // A null address leaves the action's webUrl as constructed, which is how a case says that the
    // page to return to stays the same.
    if (webUrl) action.webUrl = webUrl;
    action.closeButton = close;
    action.tipBar = tip;
    return action;
}

const auto kShow = Visibility::Show;
const auto kHide = Visibility::Hide;
const auto kKeep = Visibility::Unchanged;

// "close tip url=A": what the chrome shows.
std::string summary(const BrowserChrome& chrome) {
    std::string text;
    if (chrome.closeShown()) text += "close ";
    if (chrome.tipShown()) text += "tip ";
    // The address part is written even when empty, so a chrome that nothing has touched reads
    // "url=".
    return text + "url=" + chrome.webUrl();
}

// One event of a script. Only Allow and Refuse read the action, and only Answer reads the method
// and status; the other kinds ignore all three.
struct Step {
    enum class Kind { Allow, Refuse, Answer, Settle, CloseTip } kind;
    WebNavigationAction action{};
    const char* method = "GET";
    int status = 200;
};

Step allow(WebNavigationAction action) {
    return {Step::Kind::Allow, std::move(action)};
}
Step refuse(WebNavigationAction action) {
    return {Step::Kind::Refuse, std::move(action)};
}
Step answer(const char* method, int status) {
    return {Step::Kind::Answer, {}, method, status};
}
Step settle() {
    return {Step::Kind::Settle};
}
Step closeTip() {
    return {Step::Kind::CloseTip};
}

TEST(BrowserChrome, ANavigationChangesTheChromeOnlyOnceItsAnswerShowsAPage) {
    const auto own = navigation("own", kHide, kHide);
    const auto outside = navigation("ad", kShow, kShow);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Holds one entry per Answer step and none for other kinds: a 200 followed by a 404, both
        // to GET, gives {true, false}.
        std::vector<bool> shows; // the answers' verdicts, in order
        const char* chrome;
    };
    const Case cases[] = {
        {"nothing yet", {}, {}, "url="},
        {"held until the answer", {allow(outside)}, {}, "url="},
        {"a page answers", {allow(outside), answer("GET", 200)}, {true}, "close tip url=ad"},
        {"a missing page", {allow(outside), answer("GET", 404)}, {false}, "url="},
        {"a broken page", {allow(outside), answer("GET", 500)}, {false}, "url="},
        {"an error keeps the last page's chrome",
         {allow(outside), answer("GET", 200), allow(own), answer("GET", 404)},
         {true, false},
         "close tip url=ad"},
        {"a form's answer is never an error page",
         {allow(outside), answer("POST", 500)},
         {true},
         "close tip url=ad"},
        {"other statuses show", {allow(outside), answer("GET", 403)}, {true}, "close tip url=ad"},
        {"the held chrome of a redirect chain, in order",
         {allow(outside), allow(own), answer("GET", 200)},
         {true},
         "url=own"},
        {"a load without a status applies at its end", {allow(outside), settle()}, {}, "close tip url=ad"},
        {"a dropped chain is gone for good", {allow(outside), answer("GET", 404), settle()}, {false}, "url="},
        {"a refused address changes it at once", {refuse(outside)}, {}, "close tip url=ad"},
        {"unchanged parts stay",
         {refuse(outside), refuse(navigation(nullptr, kKeep, kKeep))},
         {},
         "close tip url=ad"},
        {"the tip's own close", {refuse(outside), closeTip()}, {}, "close url=ad"},
        {"a later page shows the tip again",
         {refuse(outside), closeTip(), allow(outside), answer("GET", 200)},
         {true},
         "close tip url=ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chrome for each case, so that nothing held or shown by one script reaches the
        // next.
        BrowserChrome chrome;
        std::vector<bool> shows;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Kind::Allow:
                // The change is only held here. With two allowed in a row, "ad" with both parts
                // shown and then "own" with both hidden, a 200 leaves just "url=own".
                chrome.allowed(step.action);
                break;
            case Step::Kind::Refuse:
                // A refused navigation gets no answer to wait for, so its change goes in directly,
                // past the held ones.
                chrome.apply(step.action);
                break;
            case Step::Kind::Answer:
                // The verdict depends on method and status together: GET with 404 or 500 is false
                // and drops what was held, while POST with 500 and GET with 403 are true and apply
                // it.
                shows.push_back(chrome.answered(step.method, step.status));
                break;
            case Step::Kind::Settle:
                // Applies whatever is still held. After a 404 nothing is, so the same call leaves
                // the chrome at "url=".
                chrome.applyHeld();
                break;
            case Step::Kind::CloseTip:
                // Hides the tip alone: "close tip url=ad" becomes "close url=ad". The next applied
                // action that shows the tip brings it back.
                chrome.closeTip();
                break;
            }
        }
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(summary(chrome), c.chrome);
    }
}

TEST(BrowserChrome, TheStarAndTheShareButton) {
    struct Case {
        const char* contentId;
        bool loggedOn;
        bool star;
    };
    // The four combinations of empty or set id and logged on or not; only "10231" with a logged-on
    // user shows the star.
    for (const Case& c : {Case{"", false, false}, Case{"", true, false}, Case{"10231", false, false},
                          Case{"10231", true, true}}) {
        BrowserChrome chrome;
        chrome.setContentId(c.contentId);
        EXPECT_EQ(chrome.favorShown(c.loggedOn), c.star) << c.contentId << " " << c.loggedOn;
    }
    FavorInfo info;
    // No favourite at all and a favourite without a share address both hide the button; setting
    // the address on the same object is what turns it on.
    EXPECT_FALSE(BrowserChrome::shareShown(nullptr));
    EXPECT_FALSE(BrowserChrome::shareShown(&info));
    info.shareUrl = "http://s.example/p.html";
    EXPECT_TRUE(BrowserChrome::shareShown(&info));
}

} // namespace
} // namespace veltrox::test
