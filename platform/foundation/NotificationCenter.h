// App-wide notifications by name ("wifiNotification", "backgroundNotification", ...).
//
// An observer is tied to an owner: it is skipped and dropped once its owner has died, so a
// screen that forgets to unsubscribe is never called after it is gone. Observers run on the
// thread that posts; postOnMain() hands the post to the main run loop first.
//
//     NotificationCenter::defaultCenter().addObserver(self<T>(), "wifiNotification", &T::refreshState);
//     NotificationCenter::defaultCenter().post("wifiNotification");
//
// Observers added or removed while a notification is being delivered take effect for the next
// post. Each observer runs with its owner kept alive for the duration of the call.
#pragma once

#include "platform/foundation/Bind.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    std::any object;         // the sender, when it matters (e.g. the reachability instance)
    nlohmann::json userInfo; // null when the poster gave none
};

class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    using Token = uint64_t;

    static NotificationCenter& defaultCenter();

    Token addObserver(std::weak_ptr<const void> owner, std::string name, Callback callback);
    // The same, calling `method` (with or without the notification) on the receiver while it lives:
    //     center.addObserver(self<T>(), "wifiNotification", &T::wifiChanged);
    template <typename T, ReceiverMethod<T, const Notification&> M>
    Token addObserver(const std::shared_ptr<T>& receiver, std::string name, M method) {
        return addObserver(std::weak_ptr<const void>(receiver), std::move(name),
                           Callback(bindWeak(receiver, std::move(method))));
    }
    void removeObserver(Token token);
    // Removes every observer of `owner` (of one name when `name` is given).
    void removeObserver(const std::weak_ptr<const void>& owner, const std::string& name = {});

    void post(const std::string& name, std::any object = {}, nlohmann::json userInfo = {});
    void post(const Notification& notification);
    // Delivers on the main thread (at the next iteration of the main run loop).
    void postOnMain(Notification notification);

    size_t observerCount(const std::string& name) const;
    // Drops every observer; tests call this between cases.
    void resetForTesting();

private:
    struct Observer {
        Token token;
        std::weak_ptr<const void> owner;
        bool hasOwner;
        std::string name;
        Callback callback;
    };
    mutable std::mutex m_mutex;
    std::vector<Observer> m_observers;
    Token m_next = 1;
};

} // namespace platform
