// Gives the heap's free pages back to the system after large blocks have gone (a screen's pictures,
// say). Freed memory otherwise stays with the process: the allocator keeps it for later and the
// resident size never falls. The trim runs on the main loop in a later turn, once however often
// it was asked for before then, so that a screen whose teardown frees a dozen pictures costs one.
//
//     HeapTrim::request();   // from any thread
//     HeapTrim::useLeanSettings();       // once, at the process's start
//
// Thread-safe.
#pragma once

#include <cstdint>

namespace platform {

class HeapTrim {
public:
    HeapTrim() = delete;
    // Asks for a trim in a later turn of the main loop unless one is asked for already.
    static void request();
    // From now on a block of kLargeBlockBytes or more (a decoded picture, a web page's snapshot)
    // gets pages of its own, handed back to the system as soon as it is freed. Without it the
    // allocator raises that size each time such a block is freed (up to 32 MB), and later pictures
    // then come from heap pages it keeps after they go. And threads made from now on share one
    // heap arena beside the main thread's, instead of one each up to eight a core: every arena
    // keeps pages of its own that a trim cannot give back while a block lives on them, and the
    // app's background queues allocate little and seldom at once.
    static void useLeanSettings();
    static constexpr int kLargeBlockBytes = 128 * 1024;
    static constexpr int kArenas = 2; // the main thread's and one for every other thread
    // Trims done so far (tests).
    static uint64_t trimsForTesting();
};

} // namespace platform
