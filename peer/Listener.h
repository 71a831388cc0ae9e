// One of the peer's HTTP servers on a loopback port, serving on a thread of its own. Routes are set on
// server() between bind() and run().
//
//     listener.bind("127.0.0.1", 0);   // any free port
//     listener.server().Get("/gateway", handler);
//     listener.run();                   // returns once it listens
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace peer {

class Listener {
public:
    // Binds `host`:`port`, any free port for 0. Throws std::runtime_error when it cannot.
    void bind(const std::string& host, int port);
    void run();
    // Stops serving and joins its thread; nothing when it is not bound.
    void halt();
    // Drops a server bound and never run.
    void drop() { srv.reset(); }

    httplib::Server& server() { return *srv; }
    int port() const { return boundPort; }

private:
    std::unique_ptr<httplib::Server> srv;
    std::thread thread;
    int boundPort = 0;
};

} // namespace peer
