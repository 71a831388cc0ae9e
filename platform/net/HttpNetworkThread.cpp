/*
 * Runs every HTTP transfer on one thread around a curl multi handle. Other threads only append
 * commands under m_mutex and wake the loop; run() takes them in batches, lets curl work, reports
 * finished transfers, ends timed-out ones and sleeps until something is due. m_transfers belongs
 * to the network thread and is therefore used without a lock. Each transfer leaves through end(),
 * which frees it before calling its `done`, so a callback may start or stop other requests. Once
 * the loop has stopped, start() answers new requests itself with "cancelled".
 */
#include "platform/net/HttpNetworkThread.h"

#include "platform/net/HttpError.h"
#include "platform/net/HttpHeaderReader.h"
#include "platform/net/HttpOperation.h"

#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/NoDestructor.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Longest single wait; the thread also wakes for commands and for curl's own timers.
constexpr int maxPollMs = 1000;

// Folds curl's many codes into the few that callers compare, so a failed certificate check and a
// failed TLS handshake both become SecureConnectionFailed. The request's own time-outs do not come
// through here; endTimedOut() reports those.
HttpErrorCode codeFor(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpErrorCode::TimedOut;
    case CURLE_URL_MALFORMAT:
        return HttpErrorCode::BadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpErrorCode::UnsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpErrorCode::CannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return HttpErrorCode::CannotConnectToHost;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return HttpErrorCode::NetworkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpErrorCode::TooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY:
        return HttpErrorCode::BadServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return HttpErrorCode::CannotDecodeContentData;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpErrorCode::SecureConnectionFailed;
    default:
        return HttpErrorCode::Unknown;
    }
}

} // namespace

// The state of one request under way. Its address is given to curl as callback data, so it must
// stay put until the easy handle is cleaned up; m_transfers therefore holds it by unique_ptr.
struct HttpNetworkThread::Transfer {
    std::shared_ptr<HttpOperation> operation;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    HttpHeaderReader headerReader; // the fields of the latest status line
    SteadyClock::time_point started = SteadyClock::now();
    SteadyClock::time_point lastActivity = started;
    SteadyClock::duration idleTimeout{};
    SteadyClock::duration deadline{}; // from `started`; zero: none
    size_t maxBody = 0;               // zero: no limit
    bool tooLarge = false;
    bool checkedOff = false; // the request's body check ended it
    curl_off_t lastDown = 0, lastUp = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. It must have left the
        // multi handle by now, which end() sees to.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool hasIdleTimeout() const { return idleTimeout > SteadyClock::duration::zero(); }
    SteadyClock::time_point idleDeadline() const { return lastActivity + idleTimeout; }
    bool hasDeadline() const { return deadline > SteadyClock::duration::zero(); }
    // The earliest moment the request times out, when it can.
    std::optional<SteadyClock::time_point> nextTimeOut() const {
        // With an idle time-out of 10 s, a deadline of 30 s and the last activity 25 s after the
        // start, the idle limit falls at 35 s, so the deadline at 30 s is returned.
        std::optional<SteadyClock::time_point> next;
        if (hasIdleTimeout()) next = idleDeadline();
        if (hasDeadline()) next = next ? std::min(*next, started + deadline) : started + deadline;
        return next;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        // Checked before appending, so the stored body never exceeds the limit; a body of exactly
        // maxBody bytes passes. This also catches replies that announce no length or grow when
        // decoded, which curl's own size option cannot judge in advance.
        if (t->maxBody > 0 && t->response.body.size() + size * count > t->maxBody) {
            t->tooLarge = true;
            return 0; // curl ends the transfer with a write error
        }
        t->response.body.append(data, size * count);
        t->lastActivity = SteadyClock::now();
        const auto& check = t->operation->request().bodyCheck();
        // The check gets the whole body received so far, not just the new piece, and runs on the
        // network thread.
        if (check && !check(t->response.body)) {
            t->checkedOff = true;
            return 0; // curl ends the transfer with a write error
        }
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        t->lastActivity = SteadyClock::now();
        t->headerReader.readLine(std::string_view(data, size * count));
        return size * count;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
        auto* t = static_cast<Transfer*>(self);
        // curl calls this regularly even when nothing moves, so only a changed byte count is
        // activity. Counting sent bytes keeps a long upload from hitting the idle time-out before
        // the reply begins.
        if (down != t->lastDown || up != t->lastUp) {
            t->lastDown = down;
            t->lastUp = up;
            t->lastActivity = SteadyClock::now();
        }
        return 0;
    }
};

HttpNetworkThread& HttpNetworkThread::shared() {
    // Never destroyed: a thread may still send (and be told "cancelled") while the process exits.
    static NoDestructor<HttpNetworkThread> instance;
    return *instance;
}

HttpNetworkThread::HttpNetworkThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    // Started after m_multi exists, because run() uses it at once.
    m_thread = std::thread([this] { run(); });
    // At exit the thread ends, answering every request under way or waiting.
    BackgroundThreads::enter(
        this,
        [this] {
            {
                std::lock_guard lock(m_mutex);
                m_quit = true;
            }
            curl_multi_wakeup(m_multi);
        },
        [this] {
            // A thread cannot join itself, so the join is skipped when this runs on the network
            // thread.
            if (m_thread.joinable() && !isCurrent()) m_thread.join();
        });
}

void HttpNetworkThread::start(std::shared_ptr<HttpOperation> operation, Done done) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended) {
            // Tested and queued under the lock in which run() sets m_ended, so a command is either
            // seen by the loop or refused here, never lost between the two.
            m_commands.push_back(Command{std::move(operation), std::move(done), nullptr});
            // A moved-from std::function is in an unspecified state; clearing it makes the test
            // below mean "not accepted".
            done = nullptr;
        }
    }
    if (done) {
        // Runs on the caller's thread, with the mutex released so that the callback may call
        // start() or stop() again.
        done(HttpError::make(HttpErrorCode::Cancelled, "the network thread stopped"));
        return;
    }
    curl_multi_wakeup(m_multi);
}

void HttpNetworkThread::stop(const HttpOperation* operation) {
    {
        std::lock_guard lock(m_mutex);
        if (m_ended) return;
        // Commands are applied in order, so a stop queued after its start finds the transfer. The
        // pointer is only compared, never dereferenced.
        m_commands.push_back(Command{nullptr, nullptr, operation});
    }
    curl_multi_wakeup(m_multi);
}

void HttpNetworkThread::endAll(std::vector<Command>& waiting) {
    for (auto& command : waiting) {
        // Stop commands carry no callback and need no answer.
        if (command.done)
            command.done(HttpError::make(HttpErrorCode::Cancelled, "the network thread stopped"));
    }
    // Takes the first transfer anew each time, because end() erases it from the map.
    while (!m_transfers.empty())
        end(m_transfers.begin()->first,
            HttpError::make(HttpErrorCode::Cancelled, "the network thread stopped"));
}

void HttpNetworkThread::run() {
    std::vector<Command> commands;
    for (;;) {
        commands.clear();
        {
            std::lock_guard lock(m_mutex);
            // Swapping keeps the lock short and lets callers queue more commands while this batch
            // is applied.
            commands.swap(m_commands);
            // The last batch is left unapplied and goes to endAll(), which answers its requests as
            // cancelled instead of starting them.
            if (m_quit) {
                m_ended = true; // later requests are answered by start() itself
                break;
            }
        }
        for (Command& command : commands)
            apply(command);

        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied out now, because the message is no longer valid once end() removes the handle
            // from the multi handle.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = m_transfers.find(easy);
            if (it == m_transfers.end()) continue;
            Transfer& t = *it->second;
            if (code == CURLE_OK) {
                long status = 0;
                char* url = nullptr;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
                t.response.status = static_cast<int>(status);
                // The effective URL is the one reached after redirects. The string belongs to the
                // easy handle, so it is copied before end() frees it.
                t.response.url = url ? url : t.operation->request().url();
                for (auto& [name, value] : t.headerReader.fields())
                    t.response.headers.add(std::move(name), std::move(value));
                end(easy, std::move(t.response));
            } else if (t.checkedOff) {
                end(easy, HttpError::make(HttpErrorCode::Cancelled,
                                          t.operation->request().url() + ": ended by its body check"));
            } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                end(easy, HttpError::make(HttpErrorCode::DataLengthExceedsMaximum,
                                          t.operation->request().url() + ": the reply is larger than " +
                                              std::to_string(t.maxBody) + " bytes"));
            } else {
                std::string detail = t.operation->request().url();
                // The buffer holds curl's more specific message when there is one; otherwise the
                // generic text for the code is used.
                const char* text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
                end(easy, HttpError::make(codeFor(code), detail + ": " + text));
            }
        }
        // Runs after finished transfers are collected, so a reply that completed just in time is
        // not reported as a time-out.
        endTimedOut();
        // A wakeup sent before this call is remembered by curl and makes it return at once, so a
        // command queued since the swap does not wait for the poll to lapse.
        curl_multi_poll(m_multi, nullptr, 0, pollTimeoutMs(), nullptr);
    }
    endAll(commands);
}

void HttpNetworkThread::apply(Command& command) {
    if (command.start) {
        add(std::move(command.start), std::move(command.done));
        return;
    }
    for (auto& [easy, transfer] : m_transfers) {
        if (transfer->operation.get() == command.stop) {
            end(easy, HttpError::make(HttpErrorCode::Cancelled, transfer->operation->request().url()));
            // Must return here: end() has erased the element the loop stands on. A stop for a
            // transfer that has already ended matches nothing and does nothing.
            return;
        }
    }
}

void HttpNetworkThread::add(std::shared_ptr<HttpOperation> operation, Done done) {
    auto t = std::make_unique<Transfer>();
    t->operation = std::move(operation);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    const HttpRequest& request = t->operation->request();
    CURL* e = t->easy;
    // A value of zero or below leaves the duration at zero, which stands for no time-out; the
    // deadline works the same way.
    if (request.timeout() > 0)
        t->idleTimeout = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(request.timeout()));
    if (request.deadline() > 0)
        t->deadline = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(request.deadline()));
    t->maxBody = request.maxBodySize();
    // Lets curl refuse a reply at once when its announced length is too large; onBody() covers the
    // rest.
    if (t->maxBody > 0)
        curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));

    curl_easy_setopt(e, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited separately, so a server cannot send the client on to a file: or ftp:
    // URL.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 16L);
    // Keeps curl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // The progress callback is off by default and runs only when this option is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = request.method();
    const std::string& body = request.body();
    // These three methods send a body even when it is empty, so a bare POST still goes out as a
    // POST with length 0.
    bool sendsBody = !body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // curl does not copy this data. The body stays alive because the transfer holds the
        // operation that owns the request.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
        // POSTFIELDS makes the request a POST, so any other method sent with a body, including a
        // GET, needs its name put back.
        if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const auto& [name, value] : request.headers().fields()) {
        if (HttpHeaders::namesEqual(name, "Accept-Encoding")) {
            // Sent by curl, which then decodes what it announced.
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, value.c_str());
            continue;
        }
        // curl takes "Name;" as a header with an empty value, whereas "Name:" would remove the
        // header.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // curl would otherwise add headers the caller did not ask for.
    if (!request.headers().contains("Expect")) t->headers = curl_slist_append(t->headers, "Expect:");
    // Sending a body makes curl add a form content type of its own; a name with nothing after the
    // colon suppresses it.
    if (sendsBody && !request.headers().contains("Content-Type"))
        t->headers = curl_slist_append(t->headers, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    curl_multi_add_handle(m_multi, e);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // remain valid.
    m_transfers.emplace(e, std::move(t));
}

void HttpNetworkThread::end(void* easy, Result<HttpResponse> result) {
    auto it = m_transfers.find(easy);
    if (it == m_transfers.end()) return;
    // Taken out of the map before anything else, so a second end() for the same handle finds
    // nothing and `done` runs once.
    std::unique_ptr<Transfer> t = std::move(it->second);
    m_transfers.erase(it);
    curl_multi_remove_handle(m_multi, t->easy);
    Done done = std::move(t->done);
    // Frees the connection state, the headers and the transfer's hold on the operation before the
    // callback runs; `done` was moved out above to outlive it.
    t.reset();
    done(std::move(result));
}

void HttpNetworkThread::endTimedOut() {
    auto now = SteadyClock::now();
    // Collected first, because end() erases from the map being walked. The deadline is tested
    // first and wins when both limits have passed, as for a syncGet() that never hears from the
    // server.
    std::vector<std::pair<void*, bool>> expired; // (transfer, past its deadline)
    for (auto& [easy, t] : m_transfers) {
        if (t->hasDeadline() && now >= t->started + t->deadline)
            expired.emplace_back(easy, true);
        else if (t->hasIdleTimeout() && now >= t->idleDeadline())
            expired.emplace_back(easy, false);
    }
    for (auto [easy, pastDeadline] : expired) {
        const HttpRequest& request = m_transfers.at(easy)->operation->request();
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", pastDeadline ? request.deadline() : request.timeout());
        // Built before end(), which may destroy the request it reads from.
        std::string detail = request.url() +
                             (pastDeadline ? ": not finished within " : ": nothing received for ") + seconds +
                             " s";
        end(easy, HttpError::make(HttpErrorCode::TimedOut, detail));
    }
}

int HttpNetworkThread::pollTimeoutMs() const {
    auto now = SteadyClock::now();
    auto wait = std::chrono::milliseconds(maxPollMs);
    for (auto& [easy, t] : m_transfers) {
        auto next = t->nextTimeOut();
        if (!next) continue;
        // Rounded up so that the thread does not wake just short of the limit and spin: 0.4 ms
        // left gives 1 ms, not 0. A limit already passed gives 0, and 5 s left is capped at
        // maxPollMs.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
        wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)));
    }
    return static_cast<int>(wait.count());
}

} // namespace platform
