#include "peer/Listener.h"

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace peer {

void Listener::bind(const std::string& host, int port) {
    srv = std::make_unique<httplib::Server>();
    srv->new_task_queue = [] { return new httplib::ThreadPool(8); };
    // One request per connection: an idle kept-alive connection would hold a worker, and stop(),
    // for seconds.
    srv->set_keep_alive_max_count(1);
    // cpp-httplib's default SO_REUSEPORT would let a second peer share a port silently.
    srv->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (port == 0) {
        boundPort = srv->bind_to_any_port(host);
        if (boundPort < 0) throw std::runtime_error("cannot bind a free port on " + host);
    } else {
        if (!srv->bind_to_port(host, port))
            throw std::runtime_error("cannot bind " + host + ":" + std::to_string(port));
        boundPort = port;
    }
}

void Listener::run() {
    httplib::Server* server = srv.get();
    thread = std::thread([server] { server->listen_after_bind(); });
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Listener::halt() {
    if (!srv) return;
    srv->stop();
    if (thread.joinable()) thread.join();
    srv.reset();
}

} // namespace peer
