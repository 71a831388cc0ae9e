// An advert row of a news list ("NewsAdCell", reuse identifier "newsAdCell"): one creative's
// picture across the row, width × 106 ÷ 375 high. The list picks the creative (NewsAdRotation).
#pragma once

#include "Model/NewsInfo.h"
#include "News/NewsAdRotation.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

namespace veltrox {

class NewsAdCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "newsAdCell";
    static std::shared_ptr<NewsAdCell> create();
    // A row of `table` for advert `item`, showing no creative yet; nothing when the table has no
    // such cell registered.
    static std::shared_ptr<NewsAdCell> dequeue(platform::TableView& table, const NewsInfo& item);
    // Takes the item's next creative from the app's rotation (every drawing moves it on) and notes
    // its position in `creative`; the caller shows its picture. Nothing when none shows.
    std::optional<NewsAdRotation::Shown> drawNext(const NewsInfo& item);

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
