/*
 * Holds weak references to pictures and a single one-shot timer. Watching a picture arms the
 * timer; the sweep it fires asks each picture whether it still keeps pixels and when it next falls
 * due, and the earliest answer arms the timer again. The list is shared between threads under the
 * mutex, while the timer belongs to the main thread, so a watch from elsewhere posts its arming to
 * the main run loop.
 */
#include "platform/graphics/ImageSweep.h"

#include "platform/foundation/HeapTrim.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct SweepState {
    std::mutex mutex;
    std::vector<std::weak_ptr<const Image>> images; // under the mutex
    std::shared_ptr<Timer> timer;                   // main thread
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

SweepState& sweepState() {
    static NoDestructor<SweepState> state;
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting(&ImageSweep::resetForTesting);
    return *state;
}

} // namespace

void ImageSweep::sweep() {
    SweepState& state = sweepState();
    // Cleared first, so that armBy at the end does not take the timer that brought us here for one
    // still to come.
    state.timer.reset();
    const TimeInterval now = RunLoop::main().now();
    std::vector<std::weak_ptr<const Image>> images;
    {
        std::lock_guard lock(state.mutex);
        // Taking the whole list out keeps the mutex free while pictures are swept, so a watch
        // meanwhile neither waits nor disturbs the loop.
        images.swap(state.images);
    }
    std::vector<std::weak_ptr<const Image>> kept;
    bool dropped = false;
    TimeInterval due = std::numeric_limits<TimeInterval>::infinity();
    for (auto& weak : images) {
        auto image = weak.lock();
        if (!image) continue;
        const TimeInterval undrawn = undrawnSecondsFor(*image);
        const Image::SweepOutcome outcome = image->sweep(now, undrawn, kOffScreenSeconds);
        dropped = dropped || outcome.dropped;
        if (!outcome.kept) continue;
        due = std::min(due, outcome.due);
        kept.push_back(std::move(weak));
    }
    {
        // Pictures watched meanwhile by other threads stay: their own arming is on its way.
        std::lock_guard lock(state.mutex);
        state.images.insert(state.images.end(), kept.begin(), kept.end());
    }
    if (dropped) HeapTrim::request();
    if (!kept.empty()) armBy(due);
}

TimeInterval ImageSweep::undrawnSecondsFor(const Image& image) {
    const uint64_t bytes = image.pixelByteCount();
    const uint64_t encoded = image.encodedByteCount();
    // Without the first test an encoded size of zero would pass the ratio. For example, 480,000
    // bytes of pixels from a 3,000-byte file exceed 384,000 and go after 2 seconds; from a
    // 4,000-byte file they fall short of 512,000 and stay for 20.
    const bool quick = encoded > 0 && bytes <= kQuickPixels * 4 && bytes >= encoded * kQuickInflation;
    return quick ? kQuickUndrawnSeconds : kUndrawnSeconds;
}

void ImageSweep::armBy(TimeInterval due) {
    SweepState& state = sweepState();
    if (state.timer && state.timer->isValid()) {
        // An earlier sweep will do: it arms again for whatever is left. Only a later timer is
        // replaced, as when one set 20 seconds ahead must give way to a picture that has just left
        // the screen.
        if (state.timer->fireDate() <= due) return;
        state.timer->invalidate();
    }
    // A moment already past gives a delay of zero rather than a negative one.
    const TimeInterval delay = std::max(0.0, due - RunLoop::main().now());
    state.timer = Timer::scheduled(delay, Repeats::No, state.owner, [](Timer&) { sweep(); });
}

void ImageSweep::leftScreen(const Image& image) {
    if (image.holdsPixels()) armBy(RunLoop::main().now() + kOffScreenSeconds);
}

void ImageSweep::arrived(const std::weak_ptr<const Image>& image) {
    const TimeInterval now = RunLoop::main().now();
    // The posted block holds the picture weakly, so it may be gone by this turn.
    auto shown = image.lock();
    if (!shown) return;
    shown->stampIfUnstamped(now);
    armBy(now + undrawnSecondsFor(*shown));
}

void ImageSweep::watch(const std::shared_ptr<const Image>& image) {
    SweepState& state = sweepState();
    {
        std::lock_guard lock(state.mutex);
        state.images.push_back(image);
    }
    if (RunLoop::isMainThread())
        arrived(image);
    else
        RunLoop::main().post([weak = std::weak_ptr<const Image>(image)] { arrived(weak); });
}

size_t ImageSweep::watchedCount() {
    SweepState& state = sweepState();
    std::lock_guard lock(state.mutex);
    return static_cast<size_t>(std::count_if(state.images.begin(), state.images.end(),
                                             [](const auto& weak) { return !weak.expired(); }));
}

void ImageSweep::resetForTesting() {
    SweepState& state = sweepState();
    {
        std::lock_guard lock(state.mutex);
        state.images.clear();
    }
    if (state.timer) state.timer->invalidate();
    state.timer.reset();
}

} // namespace platform
