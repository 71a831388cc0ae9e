// A loopback HTTP server for tests that need real pages or files: content by path, a hit count per
// path. It binds 127.0.0.1 on a free port.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::test {

class PageServer {
public:
    // Register pages first, then start().
    PageServer() {
        // One request per connection: a client's pooled connection would otherwise hold stop()
        // for the keep-alive time-out.
        m_server.set_keep_alive_max_count(1);
        m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(m_mutex);
            ++m_hits[request.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~PageServer() {
        if (!m_thread.joinable()) return;
        m_server.stop();
        m_thread.join();
    }
    void start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() is lost on a server whose accept loop has not begun yet.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    void page(const std::string& path, const std::string& html) {
        file(path, html, "text/html; charset=utf-8");
    }
    // Serves `bytes` (an image, say) with `contentType`; `status` other than 200 sends an error.
    void file(const std::string& path, std::string bytes, const std::string& contentType, int status = 200) {
        m_server.Get(path,
                     [bytes, contentType, status](const httplib::Request&, httplib::Response& response) {
                         response.status = status;
                         response.set_content(bytes, contentType.c_str());
                     });
    }
    // Answers POST requests of `path` with `html` and `status`.
    void post(const std::string& path, std::string html, int status = 200) {
        m_server.Post(path, [html, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(html, "text/html; charset=utf-8");
        });
    }
    void redirect(const std::string& path, const std::string& to) {
        m_server.Get(
            path, [to](const httplib::Request&, httplib::Response& response) { response.set_redirect(to); });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int hits(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }

    // A loopback port nobody listens on (bound and released at once).
    static int unusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

} // namespace platform::test
