// A row of the feedback list, and the base of the detail's rows: the text (multi-line, sized to
// fit), up to three photos in frames, a date and a mark. The cell sets its own height from its text.
// Photos load asynchronously from their addresses without a placeholder: one that fails leaves its
// frame showing around an empty photo view. The views carry ids: the text "feedbackText", the date
// "feedbackDate", the mark "replyMark", the frames "feedbackFrame1".."3" and the photos
// "feedbackPhoto1".."3".
#pragma once

#include "Account/FeedbackRowHeight.h"
#include "Model/FeedbackInfo.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <array>
#include <string>
#include <vector>

namespace veltrox {

class FeedbackCell : public platform::TableViewCell {
public:
    static constexpr int kPhotos = 3;
    static constexpr const char* kReuseIdentifier = "feedbackCell";
    static std::shared_ptr<FeedbackCell> create();

    // A list row: the reply mark, the text, the first three photos and the date sent.
    void updateUI(const FeedbackInfo& info);

    // The addresses shown, at most three (the photo loader fills the photo views from them).
    const std::vector<std::string>& shownPhotos() const { return m_shownPhotos; }

    std::string className() const override { return "FeedbackCell"; }

protected:
    FeedbackCell();
    void build(double markWidth);
    // Fills text, photos and date; sets the height for `kind`. Returns the number of photos shown.
    int fill(FeedbackRowKind kind, const std::string& text, const std::string& date,
             const std::vector<std::string>& photos);
    virtual void photoShown(int) {}

    std::shared_ptr<platform::Label> m_contentLabel;
    std::shared_ptr<platform::Label> m_dateLabel;
    std::shared_ptr<platform::ImageView> m_replyImageView;
    std::array<std::shared_ptr<platform::View>, kPhotos> m_defaultViews;
    std::array<std::shared_ptr<platform::ImageView>, kPhotos> m_imgViews;
    std::vector<std::string> m_shownPhotos;
};

} // namespace veltrox
