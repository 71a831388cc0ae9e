#include "platform/foundation/UUID.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

void fillFromKernel(uint8_t* out, size_t size) {
    size_t filled = 0;
    while (filled < size) {
        ssize_t n = ::getrandom(out + filled, size - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Without the kernel's random source no identifier can be trusted to be unique.
            std::perror("UUID: getrandom failed");
            std::abort();
        }
        filled += static_cast<size_t>(n);
    }
}

// Counts forks: a child must not hand out the identifiers its parent has buffered.
std::atomic<unsigned> g_forks{0};

// Random bytes for sixteen identifiers per system call (one call per identifier was a fifth of
// the cost of a request's envelope). Each thread has its own; bytes handed out are wiped.
struct RandomPool {
    uint8_t bytes[16 * 16];
    size_t used = sizeof bytes;
    unsigned forks = 0;

    void take(uint8_t* out, size_t size) {
        const unsigned now = g_forks.load(std::memory_order_relaxed);
        if (used + size > sizeof bytes || forks != now) {
            fillFromKernel(bytes, sizeof bytes);
            used = 0;
            forks = now;
        }
        std::memcpy(out, bytes + used, size);
        std::memset(bytes + used, 0, size);
        used += size;
    }
};

} // namespace

std::string UUID::generate() {
    static const bool watchesForks =
        pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1, std::memory_order_relaxed); }) == 0;
    thread_local RandomPool pool;
    uint8_t bytes[16];
    if (watchesForks)
        pool.take(bytes, sizeof bytes);
    else
        fillFromKernel(bytes, sizeof bytes);
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // RFC 4122 variant
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace platform
