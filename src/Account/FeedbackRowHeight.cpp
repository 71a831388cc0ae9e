#include "Account/FeedbackRowHeight.h"

namespace veltrox {

double FeedbackRowHeight::of(FeedbackRowKind kind, double labelBottom, double labelHeight,
                             double screenPixelWidth, bool hasPhotos) {
    if (kind == FeedbackRowKind::DetailReply) return labelBottom + 51;
    const bool wide = screenPixelWidth >= 750;
    if (hasPhotos) return labelBottom + (wide ? 122 : 111);
    if (wide) return labelBottom + (kind == FeedbackRowKind::ListItem ? 32 : 46);
    if (labelHeight < 86) return labelBottom + 40;
    if (labelHeight < 350) return labelBottom + 46;
    return labelBottom + (kind == FeedbackRowKind::ListItem ? 88 : 120);
}

} // namespace veltrox
