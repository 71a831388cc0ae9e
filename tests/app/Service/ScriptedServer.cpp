/*
 * Runs a local HTTP server for tests: each POST and GET is recorded and then answered from a queue
 * of scripted replies, from a responder function once the queue is empty, or with a default Reply
 * when neither is there. Requests are handled on pool threads while the test enqueues and inspects
 * from its own, so the script, the recorded requests and the hold counters share one mutex. A
 * reply marked hold blocks its handler thread until the test releases it or the server is
 * destroyed.
 */
#include "ScriptedServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace veltrox::test {

// The handler stores header names in lower case, so the lookup lowers its argument too. A missing
// header gives an empty string.
std::string ScriptedServer::Request::header(const std::string& name) const {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto it = headers.find(lower);
    return it == headers.end() ? std::string() : it->second;
}

ScriptedServer::ScriptedServer() : m_server(std::make_unique<httplib::Server>()) {
    // Enough handler threads that a test can hold more requests than a client runs at once.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(12); };
    // One request per connection: a kept-alive connection would hold a handler thread (and the
    // server's stop) until its idle time-out.
    m_server->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& in, httplib::Response& out,
                          const httplib::ContentReader& reader) {
        Request request;
        if (in.is_multipart_form_data()) {
            // A part's header callback comes before its content, and the content may arrive in
            // several pieces, so bytes are appended to the last part added.
            reader(
                [&](const httplib::MultipartFormData& part) {
                    request.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, size_t length) {
                    request.parts.back().bytes.append(data, length);
                    return true;
                });
        } else {
            reader([&](const char* data, size_t length) {
                request.body.append(data, length);
                return true;
            });
        }
        request.method = in.method;
        request.path = in.path;
        for (const auto& [name, value] : in.headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            request.headers.emplace(lower, value);
        }
        Reply reply = replyFor(request);
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType.c_str());
    };
    m_server->Post(".*", handler);
    // A GET handler is given no content reader, so stubs that deliver nothing are passed and the
    // recorded body stays empty.
    m_server->Get(".*", [handler](const httplib::Request& in, httplib::Response& out) {
        handler(in, out,
                httplib::ContentReader(
                    [](httplib::ContentReceiver) { return true; },
                    [](httplib::MultipartContentHeader, httplib::ContentReceiver) { return true; }));
    });
    // Binding before the thread starts means the port picked by the system is known to baseURL()
    // once the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waiting here keeps a quick destructor from calling stop() on a server that is not running
    // yet.
    while (!m_server->is_running())
        std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    {
        // Held handlers must be let go before stop() and join(), since one still waiting would
        // keep the listening thread from ending.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
    m_server->stop();
    m_thread.join();
}

std::string ScriptedServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void ScriptedServer::enqueue(Reply reply) {
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(reply));
}

void ScriptedServer::setResponder(Responder responder) {
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

ScriptedServer::Reply ScriptedServer::replyFor(const Request& request) {
    std::unique_lock lock(m_mutex);
    // Recorded before a reply is chosen or held, so a test can inspect a request that is still
    // waiting.
    m_requests.push_back(request);
    Reply reply;
    if (!m_script.empty()) {
        reply = std::move(m_script.front());
        m_script.pop_front();
    } else if (m_responder) {
        // The responder is copied and run without the lock, so it may call back into this server
        // and does not stall other requests. The hold step below needs the lock again.
        Responder responder = m_responder;
        lock.unlock();
        reply = responder(request);
        lock.lock();
    }
    if (reply.hold) {
        ++m_held;
        m_released.wait(lock, [this] { return m_stopping || m_releases > 0; });
        // Each release lets one held request go; a wait ended by stopping may find none to use up.
        if (m_releases > 0) --m_releases;
        --m_held;
    }
    return reply;
}

std::vector<ScriptedServer::Request> ScriptedServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t ScriptedServer::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

size_t ScriptedServer::heldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

void ScriptedServer::releaseHeld(size_t count) {
    {
        std::lock_guard lock(m_mutex);
        // Zero means as many as are held now: with two held it adds 2. A larger count is kept, so
        // releasing 3 with two held lets one later held reply through at once.
        m_releases += count == 0 ? m_held : count;
    }
    m_released.notify_all();
}

} // namespace veltrox::test
