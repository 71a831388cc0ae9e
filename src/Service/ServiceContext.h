// What the service classes read and write of the application delegate's state: the captive
// portal's parameters (`nasIp`, `userIp`) for the Wi-Fi grant and stop, and the advert slots
// (`advertList`) that the advertisement service replaces.
//
// The application delegate installs itself (or an adapter) at launch; tests install a Holder.
// Without an installed context the portal parameters read as the empty text and a new slot list
// is kept by the context's fallback holder, so nothing is lost before the delegate exists.
// Main thread only.
#pragma once

#include "Model/AdvertList.h"

#include <memory>
#include <string>

namespace veltrox {

class ServiceContext {
public:
    virtual ~ServiceContext() = default;

    // The portal page's hidden inputs; the empty text while they are not known.
    virtual std::string nasIp() const = 0;
    virtual std::string userIp() const = 0;
    // The app-wide advert slots, replaced as a whole by each accepted advert reply.
    virtual std::shared_ptr<AdvertList> advertList() const = 0;
    virtual void setAdvertList(std::shared_ptr<AdvertList> list) = 0;

    // A plain holder of the values: the fallback, and what tests install.
    class Holder;

    // nullptr installs a fresh fallback holder.
    static void install(std::shared_ptr<ServiceContext> context);
    // Tests: a fresh fallback holder; run by the test environment (platform::ProcessState).
    static void resetForTesting() { install(nullptr); }
    // The installed context, or the fallback holder.
    static ServiceContext& current();
};

class ServiceContext::Holder : public ServiceContext {
public:
    std::string nasIpValue;
    std::string userIpValue;
    std::shared_ptr<AdvertList> advertListValue;

    std::string nasIp() const override { return nasIpValue; }
    std::string userIp() const override { return userIpValue; }
    std::shared_ptr<AdvertList> advertList() const override { return advertListValue; }
    void setAdvertList(std::shared_ptr<AdvertList> list) override { advertListValue = std::move(list); }
};

} // namespace veltrox
