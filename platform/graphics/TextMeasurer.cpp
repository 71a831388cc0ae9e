/*
 * Holds the one process-wide measurer in a function-local static, created on first use, so
 * current() has an object from its first call.
 */
#include "platform/graphics/TextMeasurer.h"

#include "platform/foundation/ProcessState.h"
#include "platform/graphics/PangoTextMeasurer.h"

namespace platform {

namespace {
std::shared_ptr<TextMeasurer>& slot() {
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<PangoTextMeasurer>();
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting([] { TextMeasurer::setCurrent(nullptr); });
    return measurer;
}
} // namespace

const TextMeasurer& TextMeasurer::current() {
    // The reference is good only until setCurrent() replaces the measurer; don't keep it.
    return *slot();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
    slot() = measurer ? std::move(measurer) : std::make_shared<PangoTextMeasurer>();
}

} // namespace platform
