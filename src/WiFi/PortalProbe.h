// The hotspot's captive-portal probe: a blocking GET of the probe address, repeated at most three
// times 5 seconds apart, that tells whether the phone is already through the portal or where the
// portal page is. Runs on a background thread (PortalLogon starts it); it blocks only that thread
// and touches no screen.
//
// One attempt: GET with a 5-second time-out, no cache, redirects followed, status ignored; a body
// that is not UTF-8 counts as empty. Then:
// - transport failure, or an empty body: logged (the probe address followed by the reason) and
//   retried; after the third attempt the probe fails;
// - a page whose body begins with the text "\nsuccess\n": the phone is online;
// - a page without a body (the portal's script-only answer): the redirect address is read from the
//   raw text by the variant's rule and must be an http(s) address; otherwise logged as
//   "<answer> 重定向地址解析错误" and the probe fails at once;
// - any other page: logged and retried like a transport failure.
//
//     PortalProbe::Outcome outcome = PortalProbe::run(address, PortalProbe::Rule::Apostrophes, clock,
//     shouldGoOn);
#pragma once

#include "platform/foundation/Clock.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace veltrox {

class PortalProbe {
public:
    // How the portal address is read from a script-only answer.
    enum class Rule {
        // The Wi-Fi tab: the text between the first and the second apostrophe.
        Apostrophes,
        // The browser: the answer with every "<script>top.self.location.href='" and every
        // "'</script>\r\n" taken out.
        ScriptWrapper,
    };

    struct Outcome {
        enum class Kind { Online, Redirect, Failed, Abandoned };
        Kind kind = Kind::Failed;
        std::string redirectURL; // Redirect
    };

    static constexpr int kAttempts = 3;
    static constexpr double kTimeout = 5.0;
    static constexpr double kPause = 5.0;

    PortalProbe() = delete;

    // Blocks the calling thread through the attempts, sleeping on `clock`. `attempt` is set to the
    // number of the running attempt (1 to 3). `goOn` is asked before each attempt and each pause:
    // once it answers false the probe ends with Abandoned (its owner has gone).
    static Outcome run(const std::string& address, Rule rule, platform::Clock& clock,
                       std::atomic<int>& attempt, const std::function<bool()>& goOn);

    // The redirect address of a script-only answer by `rule`; nothing when there is none or it is
    // not an http(s) address.
    static std::optional<std::string> redirectAddress(const std::string& answer, Rule rule);
};

} // namespace veltrox
