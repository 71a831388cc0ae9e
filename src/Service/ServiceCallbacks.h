// The callbacks of a service operation. Either may be empty and is then skipped; both run on the
// main thread, and neither runs for a cancelled request or a forced re-login.
#pragma once

#include "platform/foundation/Error.h"

#include <functional>

namespace veltrox {

template <typename T> using Success = std::function<void(const T&)>;
using Failure = std::function<void(const platform::Error&)>;

// Calls `callback` with `value` when it is set.
template <typename Callback, typename... Args> void callBack(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

} // namespace veltrox
