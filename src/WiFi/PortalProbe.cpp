/*
 * Asks one address up to three times and sorts the answer into online, redirect, failed or
 * abandoned. run() owns the loop: each branch either returns an outcome or leaves a reason in
 * `failure`, which the single log line at the bottom writes before the next pause. Answers without
 * a body go to redirectAddress(), which works on the raw text rather than on the parsed page.
 */
#include "WiFi/PortalProbe.h"

#include "Common/Util/Common.h"
#include "Common/Util/HtmlDocument.h"

#include "platform/foundation/Text.h"
#include "platform/net/HttpClient.h"
#include "platform/web/WebRequest.h"

namespace veltrox {

namespace {

constexpr const char* kSuccessText = "\nsuccess\n";

// The search resumes at the cut, so adjacent copies all go. `piece` must not be empty: it would
// match at the same place without end.
void removeAll(std::string& text, const std::string& piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

} // namespace

std::optional<std::string> PortalProbe::redirectAddress(const std::string& answer, Rule rule) {
    std::string address;
    if (rule == Rule::Apostrophes) {
        const size_t first = answer.find('\'');
        if (first == std::string::npos) return std::nullopt;
        const size_t second = answer.find('\'', first + 1);
        address =
            answer.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    } else {
        address = answer;
        removeAll(address, "<script>top.self.location.href='");
        removeAll(address, "'</script>\r\n");
    }
    // NOTE: only a web address is ever loaded: the answer comes from whatever network the phone is on.
    if (!platform::WebRequest::hasScheme(address, "http") &&
        !platform::WebRequest::hasScheme(address, "https"))
        return std::nullopt;
    return address;
}

PortalProbe::Outcome PortalProbe::run(const std::string& address, Rule rule, platform::Clock& clock,
                                      std::atomic<int>& attempt, const std::function<bool()>& goOn) {
    for (int n = 1;; ++n) {
        if (!goOn()) return {Outcome::Kind::Abandoned, {}};
        // Set before the GET blocks, so another thread reads the number of the attempt in
        // progress.
        attempt = n;
        std::string failure;
        auto reply = platform::HttpClient::syncGet(address, kTimeout);
        if (!reply.ok()) {
            failure = reply.error().description;
        } else {
            const std::string& raw = reply.value().body;
            // Text that is not UTF-8 is parsed as empty markup, whose parse error leads to a
            // retry.
            auto page = HtmlDocument::parse(platform::Text::isValidUtf8(raw) ? raw : std::string());
            if (!page.ok()) {
                failure = page.error().description;
            } else if (auto body = page.value().body()) {
                // The match is exact, both line breaks included; a body with no such text compares
                // unequal.
                if (HtmlDocument::firstChildText(body) == std::optional<std::string>(kSuccessText)) {
                    // `goOn` is asked again after this second, since the owner may go during the
                    // wait.
                    clock.sleepFor(1.0);
                    return {goOn() ? Outcome::Kind::Online : Outcome::Kind::Abandoned, {}};
                }
                failure = "PortalProbe: the answer is neither the success page nor a redirect";
            } else {
                auto redirect = redirectAddress(raw, rule);
                if (!redirect) {
                    Common::writeErrorLogToFile(raw + " 重定向地址解析错误");
                    return {Outcome::Kind::Failed, {}};
                }
                return {Outcome::Kind::Redirect, *redirect};
            }
        }
        Common::writeErrorLogToFile(address + failure);
        // The count is tested first, so a third failure is Failed even if the owner has gone.
        // Three failures therefore mean two pauses, none after the last.
        if (n >= kAttempts || !goOn())
            return {n >= kAttempts ? Outcome::Kind::Failed : Outcome::Kind::Abandoned, {}};
        clock.sleepFor(kPause);
    }
}

} // namespace veltrox
