/*
 * Turns stored push messages into sorted table rows and reports taps and deletions through two
 * handlers. Sorting and the time texts both measure against the main run loop's clock, and the
 * texts are worked out anew whenever a cell is drawn. A deletion only notifies the handler: the
 * row stays until remove() or replace() is called.
 */
#include "Common/Views/MessageList.h"

#include "Common/Views/ListTable.h"
#include "Common/Views/MsgListCell.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cstdio>

namespace veltrox {

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

// "%.f": to the nearest whole number.
std::string wholeNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.f", double(value));
    return text;
}

} // namespace

std::optional<float> MessageList::ageOf(const std::string& date) {
    auto sent = platform::Dates::parse(date, kDateFormat);
    if (!sent) return std::nullopt;
    // Negative for a time in the future.
    return float(platform::RunLoop::main().now() - *sent);
}

// An age longer than the time since midnight means an earlier day. At 10:00, a message from 23:50
// the day before is 36600 s old against 36000 s since midnight, so it gets its date; one from
// 09:30 is 1800 s old and reads "30分钟前". A date that does not parse keeps age 0 and reads "刚刚".
std::string MessageList::timeBeforeNow(const std::string& date) {
    const auto now = platform::RunLoop::main().now();
    const auto sent = platform::Dates::parse(date, kDateFormat);
    const float age = sent ? float(now - *sent) : 0.0f;
    // Formatting now as a bare day and parsing it back drops the time of day, which leaves today's
    // midnight.
    const auto midnight = platform::Dates::parse(platform::Dates::format(now, "yyyy-MM-dd"), "yyyy-MM-dd");
    const float sinceMidnight = midnight ? float(now - *midnight) : 0.0f;
    if (sent && (sinceMidnight < age || age < 0)) return platform::Dates::format(*sent, "MM-dd HH:mm");
    // The unit is chosen before rounding, so 3590 s is still under an hour and reads "60分钟前".
    if (age / 3600 < 1) return age / 60 < 1 ? "刚刚" : wholeNumber(age / 60) + "分钟前";
    return wholeNumber(age / 3600) + "小时前";
}

std::shared_ptr<MessageList> MessageList::create(Handler open, Handler remove) {
    return std::shared_ptr<MessageList>(new MessageList(std::move(open), std::move(remove)));
}

void MessageList::attach(const std::shared_ptr<platform::TableView>& table) {
    m_table = table;
}

void MessageList::replace(std::vector<PushInfo> stored) {
    std::vector<std::pair<float, PushInfo>> aged;
    for (auto& message : stored)
        aged.emplace_back(ageOf(message.date).value_or(0.0f), std::move(message));
    // Smallest age first is newest first, with future times ahead of all others. The stable sort
    // keeps messages of equal age in their stored order.
    std::stable_sort(aged.begin(), aged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_messages.clear();
    for (auto& [age, message] : aged)
        m_messages.push_back(std::move(message));
    if (auto table = m_table.lock()) table->reloadData();
}

bool MessageList::remove(const std::string& pId) {
    auto it = std::find_if(m_messages.begin(), m_messages.end(),
                           [&](const PushInfo& message) { return message.pId == pId; });
    if (it == m_messages.end()) return false;
    // Only the first message with this id goes; the table is reloaded at once so that its row
    // count matches the vector.
    m_messages.erase(it);
    if (auto table = m_table.lock()) table->reloadData();
    return true;
}

// The pointer leads into m_messages and holds only until the next replace() or remove(); null for
// a row outside the list.
const PushInfo* MessageList::messageAt(platform::IndexPath path) const {
    return path.row >= 0 && size_t(path.row) < m_messages.size() ? &m_messages[size_t(path.row)] : nullptr;
}

int MessageList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_messages.size());
}

std::shared_ptr<platform::TableViewCell>
MessageList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MsgListCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MsgListCell::reuseIdentifier, path));
    const PushInfo* message = messageAt(path);
    if (!cell || !message) return platform::TableViewCell::create();
    if (auto time = cell->msgTime.lock()) time->setText(timeBeforeNow(message->date));
    if (auto title = cell->msgTitle.lock()) {
        title->setText(message->title);
        title->sizeToFit();
    }
    if (auto content = cell->msgContent.lock()) content->setText(message->massage);
    // The dot shows only for the exact text "false"; an empty or other value counts as read.
    if (auto dot = cell->msgFlg.lock()) dot->setHidden(message->isread != "false");
    return cell;
}

double MessageList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MsgListCell::rowHeight;
}

void MessageList::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                              platform::TableViewCell& cell,
                                                              platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void MessageList::tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The handler gets a copy, because it may call replace() or remove(), which would invalidate
    // the pointer while the handler still uses the message.
    if (auto message = messageAt(path); message && m_open) m_open(PushInfo(*message));
}

void MessageList::tableView_commitEditingStyle_forRowAtIndexPath(platform::TableView&,
                                                                 platform::TableViewCellEditingStyle style,
                                                                 platform::IndexPath path) {
    // Other editing styles, such as insert, change nothing.
    if (style != platform::TableViewCellEditingStyle::Delete) return;
    if (auto message = messageAt(path); message && m_remove) m_remove(PushInfo(*message));
}

} // namespace veltrox
