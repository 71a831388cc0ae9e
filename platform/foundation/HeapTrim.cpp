/*
 * Folds trim requests from several threads into one task on the main loop by means of an atomic
 * flag, and sets the allocator's limits separately.
 */
#include "platform/foundation/HeapTrim.h"

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"

#include <malloc.h>

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> g_asked{false};
std::atomic<uint64_t> g_trims{0};

void forgetAsked() {
    g_asked = false; // a test's reset of the loop dropped the trim asked for
}

} // namespace

void HeapTrim::request() {
    [[maybe_unused]] static const bool registered = ProcessState::addResetForTesting(&forgetAsked);
    if (g_asked.exchange(true)) return;
    RunLoop::main().post([] {
        // Cleared before the trim, so that a request made while it runs posts another one.
        g_asked = false;
        malloc_trim(0);
        ++g_trims;
    });
}

void HeapTrim::useLeanSettings() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_ARENA_MAX, kArenas);
}

uint64_t HeapTrim::trimsForTesting() {
    return g_trims.load();
}

} // namespace platform
