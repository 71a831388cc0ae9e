/*
 * Turns the loading pages and showing dialogs of the whole process into pending-work tokens.
 * Making a Hold raises its tally and ending it lowers that tally; recount() then matches the
 * tokens to the new numbers.
 */
#include "platform/web/WebProcess.h"

#include "platform/foundation/PendingWork.h"

#include <cassert>
#include <vector>

namespace platform {

namespace {

struct Counts {
    int loads = 0;
    int dialogs = 0;
    std::vector<PendingWork::Token> counted; // one per load while no dialog shows
};

Counts& counts() {
    static auto* const shared = new Counts(); // views may outlive static destruction's order
    return *shared;
}

void recount() {
    Counts& c = counts();
    // With two loads, a first dialog drops both tokens; when the last dialog ends, two are begun
    // again.
    const size_t wanted = c.dialogs > 0 ? 0 : size_t(c.loads);
    while (c.counted.size() > wanted)
        c.counted.pop_back();
    while (c.counted.size() < wanted)
        c.counted.push_back(PendingWork::begin());
}

} // namespace

WebProcess::Hold& WebProcess::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // The new Hold is already counted here, so replacing one load by another goes 1, 2, 1 and
        // never touches zero.
        end();
        m_kind = other.m_kind;
        other.m_kind = Kind::None;
    }
    return *this;
}

void WebProcess::Hold::end() {
    // A moved-from Hold stops here, so its count is not taken off twice.
    if (m_kind == Kind::None) return;
    Counts& c = counts();
    (m_kind == Kind::Load ? c.loads : c.dialogs) -= 1;
    assert(c.loads >= 0 && c.dialogs >= 0);
    m_kind = Kind::None;
    recount();
}

WebProcess::Hold WebProcess::pageLoading() {
    ++counts().loads;
    recount();
    return Hold(Hold::Kind::Load);
}

WebProcess::Hold WebProcess::dialogShowing() {
    ++counts().dialogs;
    recount();
    return Hold(Hold::Kind::Dialog);
}

bool WebProcess::isHeldByDialog() {
    return counts().dialogs > 0;
}

} // namespace platform
