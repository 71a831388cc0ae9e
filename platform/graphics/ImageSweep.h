// Gives back the pixels of pictures that have not been drawn for a while (images made by
// Image::fromEncoded, which decode them again from their bytes when next read).
//
// Guarantees:
// - A picture that holds droppable pixels is watched from the moment it has them (it counts as
//   drawn then); Canvas stamps it at each drawing on the main thread. A picture not drawn for
//   kUndrawnSeconds of the main run loop's clock (flat art that decodes in a moment:
//   kQuickUndrawnSeconds) drops its pixels at the next sweep, which then
//   asks for one trim of the heap (HeapTrim). A picture on screen is drawn by every rendering of its
//   screen and keeps them; a picture whose view has left the window (a tab or a screen the
//   passenger left) and has not been drawn since goes after kOffScreenSeconds.
// - The sweep is one run-loop timer on the main thread, armed only while some watched picture
//   holds pixels, for the earliest moment one of them can fall due: an app with none has no
//   periodic wake-up.
// - watch() is safe from any thread (a picture is decoded on the image loader's queue or read back
//   on whichever thread reads it); the sweep itself runs on the main thread.
#pragma once

#include "platform/foundation/Clock.h"

#include <cstddef>
#include <memory>

namespace platform {

class Image;

class ImageSweep {
public:
    ImageSweep() = delete;
    // A picture's pixels go after this long undrawn: longer than a passenger's look at another tab
    // and back (that costs no decoding), far shorter than the minutes a road spends elsewhere.
    static constexpr TimeInterval kUndrawnSeconds = 20;
    // Flat art (a banner, a button's picture: a file of a few kilobytes inflating to a hundred
    // times its size, at most kQuickPixels pixels) decodes again in under a millisecond: holding its
    // pixels saves nothing a passenger could notice, so it goes after kQuickUndrawnSeconds.
    static constexpr TimeInterval kQuickUndrawnSeconds = 2;
    static constexpr uint64_t kQuickPixels = 512 * 1024;
    static constexpr uint64_t kQuickInflation = 128; // bytes of pixels (4 a pixel) per encoded byte
    // A picture whose view has left the window goes after kOffScreenSeconds unless drawn again:
    // coming back to its screen decodes it again (a few milliseconds for a news photo), while a
    // screen left behind no longer holds its pictures' pixels for the while.
    static constexpr TimeInterval kOffScreenSeconds = 2;
    // How long `image` may go undrawn before its pixels go.
    static TimeInterval undrawnSecondsFor(const Image& image);

    // Watches `image`, which holds pixels it can drop (Image calls this; any thread).
    static void watch(const std::shared_ptr<const Image>& image);
    // Main thread: `image`'s view has left the window (Image::markOffScreen calls this).
    static void leftScreen(const Image& image);
    // Pictures watched now (tests).
    static size_t watchedCount();
    // Forgets every watched picture and the timer (the test environment's reset).
    static void resetForTesting();

private:
    // Main thread: drops what is due and arms the timer for the next picture that can fall due.
    static void sweep();
    // Main thread: a picture watched from another thread counts as drawn from now on.
    static void arrived(const std::weak_ptr<const Image>& image);
    // Main thread: makes sure a sweep runs by `due`.
    static void armBy(TimeInterval due);
};

} // namespace platform
