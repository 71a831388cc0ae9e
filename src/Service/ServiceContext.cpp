/*
 * Keeps the one installed context in a function-local static, which starts out as a Holder.
 */
#include "Service/ServiceContext.h"

#include "platform/foundation/ProcessState.h"

namespace veltrox {

namespace {

std::shared_ptr<ServiceContext>& installed() {
    static std::shared_ptr<ServiceContext> context = std::make_shared<ServiceContext::Holder>();
    return context;
}

} // namespace

void ServiceContext::install(std::shared_ptr<ServiceContext> context) {
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&ServiceContext::resetForTesting);
    installed() = context ? std::move(context) : std::make_shared<Holder>();
}

ServiceContext& ServiceContext::current() {
    // install() lets go of the previous context, so do not keep this reference across it.
    return *installed();
}

} // namespace veltrox
