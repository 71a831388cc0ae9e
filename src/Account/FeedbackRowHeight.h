// The height a feedback row gives itself below its text label, by the screen's width in pixels:
// rows of the feedback list, the user's row of the detail, and the detail's reply row.
#pragma once

namespace veltrox {

enum class FeedbackRowKind { ListItem, DetailUser, DetailReply };

struct FeedbackRowHeight {
    // `labelBottom` and `labelHeight` in points; `screenPixelWidth` = width in points x screen scale.
    static double of(FeedbackRowKind kind, double labelBottom, double labelHeight, double screenPixelWidth,
                     bool hasPhotos);
};

} // namespace veltrox
