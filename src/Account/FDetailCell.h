// A row of the feedback detail: the operator's reply (row 0 of an item with a reply) or the user's
// own text and photos. A tap on a loaded photo shows it full-width on black above everything; a
// tap anywhere closes it. The user's row shows the mark "ownMark" (the reply row "replyMark"); the
// full-width photo is "bigImage" on the cover "bigImageCover".
#pragma once

#include "Account/FeedbackCell.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ImageView.h"

namespace veltrox {

class FDetailCell : public FeedbackCell {
public:
    static constexpr const char* kReuseIdentifier = "fDetailCell";
    static std::shared_ptr<FDetailCell> create();

    // Row `flag` of an item: 0 with a reply shows the reply, otherwise the user's row.
    void updateUI(const FeedbackInfo& info, int flag);

    void scaleImage(int index); // scaleImg1..scaleImg3
    void dismissBigimage();

    std::string className() const override { return "FDetailCell"; }

private:
    FDetailCell();
    void photoShown(int index) override;

    std::shared_ptr<platform::ImageView> m_contentImg;
    std::array<std::shared_ptr<platform::Button>, kPhotos> m_buttons;
    std::weak_ptr<platform::View> m_cover;
    std::weak_ptr<platform::ImageView> m_bigImageView;
};

} // namespace veltrox
