// Gives the heap's free pages back to the system after large blocks have gone (a screen's pictures,
// say). Freed memory otherwise stays with the process: the allocator keeps it for later and the
// resident size never falls. The trim runs on the main loop in a later turn, once however often
// it was asked for before then, so that a screen whose teardown frees a dozen pictures costs one.
//
//     HeapTrim::request();   // from any thread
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
    // Trims done so far (tests).
    static uint64_t trimsForTesting();
};

} // namespace platform
