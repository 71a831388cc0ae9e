/*
 * Keeps one mutex-guarded list of observers and delivers each notification from a copy of the
 * matching entries, with the lock released during callbacks. Owners are compared by control block,
 * not by address, so an entry can still be matched after its owner has died. Dead owners' entries
 * are erased by post(); observerCount() merely leaves them out.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace platform {

namespace {
// True only for a weak_ptr tied to no control block. An expired one still has its block and so
// counts as non-empty, a difference expired() cannot show.
bool isEmpty(const std::weak_ptr<const void>& p) {
    std::weak_ptr<const void> empty;
    return !p.owner_before(empty) && !empty.owner_before(p);
}

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

NotificationCenter& NotificationCenter::defaultCenter() {
    static NoDestructor<NotificationCenter> center;
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::weak_ptr<const void> owner, std::string name,
                                                          Callback callback) {
    std::lock_guard lock(m_mutex);
    Token token = m_next++;
    // Must be read before the next line moves owner away.
    bool hasOwner = !isEmpty(owner);
    m_observers.push_back({token, std::move(owner), hasOwner, std::move(name), std::move(callback)});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserver(const std::weak_ptr<const void>& owner, const std::string& name) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&](const Observer& o) {
        // Entries added without an owner never match, even when the owner passed in is empty; they
        // go by token.
        return o.hasOwner && sameOwner(o.owner, owner) && (name.empty() || o.name == name);
    });
}

void NotificationCenter::post(const std::string& name, std::any object, nlohmann::json userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
    // Snapshot under the lock, deliver unlocked: observers may add, remove or post.
    std::vector<Observer> targets;
    {
        std::lock_guard lock(m_mutex);
        // Without the hasOwner test this would also erase ownerless entries, whose empty weak_ptr
        // reports expired too.
        std::erase_if(m_observers, [](const Observer& o) { return o.hasOwner && o.owner.expired(); });
        for (const auto& o : m_observers)
            if (o.name == notification.name) targets.push_back(o);
    }
    for (const auto& o : targets) {
        // Null for a dead owner and for no owner alike, so hasOwner decides which is skipped.
        auto protector = o.owner.lock();
        if (o.hasOwner && !protector) continue;
        {
            // Skip observers removed by an earlier observer of this same post.
            std::lock_guard lock(m_mutex);
            if (std::none_of(m_observers.begin(), m_observers.end(),
                             [&](const Observer& live) { return live.token == o.token; }))
                continue;
        }
        o.callback(notification);
    }
}

void NotificationCenter::postOnMain(Notification notification) {
    // The task captures this, so the center must outlive it.
    RunLoop::main().post([this, n = std::move(notification)] { post(n); });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return std::count_if(m_observers.begin(), m_observers.end(), [&](const Observer& o) {
        return o.name == name && !(o.hasOwner && o.owner.expired());
    });
}

void NotificationCenter::resetForTesting() {
    std::lock_guard lock(m_mutex);
    m_observers.clear();
}

} // namespace platform
