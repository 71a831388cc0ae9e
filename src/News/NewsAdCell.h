// An advert row of a news list ("NewsAdCell", reuse identifier "newsAdCell"): one creative's
// picture across the row, width × 106 ÷ 375 high. The list picks the creative (NewsAdRotation).
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

class NewsAdCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "newsAdCell";
    static std::shared_ptr<NewsAdCell> create();

    std::shared_ptr<platform::ImageView> image;
    std::shared_ptr<platform::View> bgView;
    // The news id of the advert item and the creative the row shows (-1: none), for inspection.
    std::string shownId;
    int creative = -1;

    void prepareForReuse() override;
    void layoutSubviews() override;
    std::string inspectionLine() const override;
    std::string className() const override { return "NewsAdCell"; }

protected:
    NewsAdCell();
    void build();
};

} // namespace veltrox
