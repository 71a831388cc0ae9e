// Loopback servers for the network tests: an httplib server on 127.0.0.1 (any free port) that runs
// while the object lives, a socket that accepts connections and never answers, and a gate that
// holds server handlers until the test opens it.
#pragma once

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform::test {

class LocalServer {
public:
    LocalServer() {
        server.new_task_queue = [] { return new httplib::ThreadPool(16); };
        // One request per connection: a kept-alive connection would hold stop() for its idle time.
        server.set_keep_alive_max_count(1);
    }
    ~LocalServer() { stop(); }

    // Binds and serves; routes must be registered first.
    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    void stop() {
        if (thread.joinable()) {
            server.stop();
            thread.join();
        }
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string url(const std::string& path) const { return base() + path; }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
};

// A listening socket nobody reads from: the kernel completes the connection, no reply ever comes.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;

private:
    int m_fd = -1;
};

// Holds server handlers until open(); counts how many are inside at once.
class Gate {
public:
    // Called by a handler: counts it in, waits for the gate (within the real-time cap), counts it out.
    void pass() {
        std::unique_lock lock(m_mutex);
        ++m_inside;
        m_maxInside = std::max(m_maxInside, m_inside);
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::duration<double>(TestEnvironment::kRealTimeWait),
                           [&] { return m_open; });
        --m_inside;
    }
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    int inside() const {
        std::lock_guard lock(m_mutex);
        return m_inside;
    }
    int maxInside() const {
        std::lock_guard lock(m_mutex);
        return m_maxInside;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    int m_maxInside = 0;
    bool m_open = false;
};

// A gzip stream of `text` in stored (uncompressed) deflate blocks: valid gzip of any size.
inline std::string gzipStored(const std::string& text) {
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : text)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    size_t offset = 0;
    do {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(65535, text.size() - offset));
        out += static_cast<char>(offset + n == text.size() ? 1 : 0); // BFINAL, BTYPE 00
        le(out, n, 2);
        le(out, ~n & 0xFFFF, 2);
        out.append(text, offset, n);
        offset += n;
    } while (offset < text.size());
    le(out, crc, 4);
    le(out, static_cast<uint32_t>(text.size()), 4);
    return out;
}

// Waits for real I/O by turning the main loop in short slices, so a condition that another thread
// changes without posting to the loop is still seen promptly.
inline bool waitFor(const std::function<bool()>& done, double realTimeout = TestEnvironment::kRealTimeWait) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeout);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        RunLoop::main().runUntil(done, 0.005);
    }
    return true;
}

} // namespace platform::test
