// The message centre's rows: the push messages stored for the user, newest first (a time that
// does not parse counts as just now), each drawn as its title, text, time before now and unread
// dot. A tap hands the row's message to `open`, a confirmed swipe (or the delete control of the
// editing mode) to `remove`; the screen then changes the store and gives the list its new rows.
//
//     auto list = MessageList::create(open, remove);
//     list->attach(table);
//     list->replace(SQLiteUtil::use()->getPushInfo());
#pragma once

#include "Model/PushInfo.h"

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class MessageList : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    using Handler = std::function<void(const PushInfo&)>;

    // Age in seconds of a "yyyy-MM-dd HH:mm:ss" time (device zone); nothing when it does not parse.
    static std::optional<float> ageOf(const std::string& date);
    // "刚刚", "N分钟前", "N小时前", or "MM-dd HH:mm" for an earlier day or a future time.
    static std::string timeBeforeNow(const std::string& date);

    static std::shared_ptr<MessageList> create(Handler open, Handler remove);
    // The table whose rows follow the list (its data source and delegate are set by its maker).
    void attach(const std::shared_ptr<platform::TableView>& table);

    const std::vector<PushInfo>& messages() const { return m_messages; }
    // The stored messages, newest first, in place of those shown.
    void replace(std::vector<PushInfo> stored);
    // Takes the row of the message `pId` out; false when the list does not hold it.
    bool remove(const std::string& pId);

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
    void tableView_commitEditingStyle_forRowAtIndexPath(platform::TableView&,
                                                        platform::TableViewCellEditingStyle,
                                                        platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                     platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    MessageList(Handler open, Handler remove) : m_open(std::move(open)), m_remove(std::move(remove)) {}
    const PushInfo* messageAt(platform::IndexPath path) const;

    std::vector<PushInfo> m_messages;
    Handler m_open;
    Handler m_remove;
    std::weak_ptr<platform::TableView> m_table;
};

} // namespace veltrox
