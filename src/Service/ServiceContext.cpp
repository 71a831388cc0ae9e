#include "Service/ServiceContext.h"

namespace veltrox {

namespace {

std::shared_ptr<ServiceContext>& installed() {
    static std::shared_ptr<ServiceContext> context = std::make_shared<ServiceContext::Holder>();
    return context;
}

} // namespace

void ServiceContext::install(std::shared_ptr<ServiceContext> context) {
    installed() = context ? std::move(context) : std::make_shared<Holder>();
}

ServiceContext& ServiceContext::current() {
    return *installed();
}

} // namespace veltrox
