/*
 * Waits until a lottery screen has taken in the peer's reply, and counts the labels on the key
 * window by their text.
 */
#include "tests/app/Shop/Lottery/LotteryFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"

namespace veltrox::test {

namespace {

// Counts exact matches only, the given view itself included, down through its subviews.
size_t countLabels(const platform::View& view, const std::string& text) {
    size_t count = 0;
    if (auto label = dynamic_cast<const platform::Label*>(&view); label && label->text() == text) ++count;
    for (const auto& sub : view.subviews())
        count += countLabels(*sub, text);
    return count;
}

} // namespace

bool LotteryRig::waitForReply(const std::string& tid, size_t count, const std::function<bool()>& applied) {
    // Too few answers end the wait here, before the screen's own check is tried.
    if (!app.waitForRequests(tid, count)) return false;
    bool done = app.waitFor(applied);
    // Laid out even when the check did not come true, so that frames read afterwards are current.
    app.window->layoutIfNeeded();
    return done;
}

bool LotteryRig::waitForPage(const std::string& tid, size_t count, const platform::TableView& list) {
    return waitForReply(tid, count, [&] {
        return !list.refreshHeader()->isRefreshing() && !list.refreshFooter()->isRefreshing();
    });
}

size_t labelsHolding(const std::string& text) {
    auto window = platform::Application::shared().keyWindow();
    return window ? countLabels(*window, text) : 0;
}

} // namespace veltrox::test
