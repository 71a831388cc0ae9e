// A loopback HTTP server for the client tests: answers each request from a script (status, content
// type, body, or hold until released), and records what it received. Binds 127.0.0.1 on a free port.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace veltrox::test {

class ScriptedServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers; // names in lower case
        std::string body; // empty for a multipart body, which arrives as `parts`
        struct Part {
            std::string name, fileName, contentType, bytes;
        };
        std::vector<Part> parts; // in the order they were sent
        std::string header(const std::string& name) const;
    };
    struct Reply {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        // The reply waits until releaseHeld() (or the server stops).
        bool hold = false;
    };
    using Responder = std::function<Reply(const Request&)>;

    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string baseURL() const;
    // Replies given in order to the next requests; after them the responder answers.
    void enqueue(Reply reply);
    void setResponder(Responder responder);

    std::vector<Request> requests() const;
    size_t requestCount() const;
    size_t heldCount() const;
    // Lets `count` held replies go (all that are held when 0).
    void releaseHeld(size_t count = 0);

private:
    Reply replyFor(const Request& request);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::deque<Reply> m_script;
    Responder m_responder;
    std::vector<Request> m_requests;
    size_t m_held = 0;
    size_t m_releases = 0;
    bool m_stopping = false;
};

} // namespace veltrox::test
