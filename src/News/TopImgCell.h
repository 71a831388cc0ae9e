// The carousel row at the top of a channel page ("TopImgCell", reuse identifier "topImgCell"): a
// horizontal paging strip of the channel's carousel pictures, the caption of the item shown and
// one page dot per item.
//
// With two or more items the strip loops: a copy of the last item stands before the first and a
// copy of the first after the last; coming to rest on a copy jumps, without animation, to the item
// it copies. A single item shows alone and does not loop. Each time the strip comes to rest on a
// page the delegate hears which item shows.
#pragma once

#include "Model/TopInfo.h"
#include "News/TopImgCellDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <vector>

namespace veltrox {

class TopImgCell : public platform::TableViewCell, public platform::ScrollViewDelegate {
public:
    static constexpr const char* reuseIdentifier = "topImgCell";
    static std::shared_ptr<TopImgCell> create();

    std::weak_ptr<platform::ScrollView> scrollView;
    std::vector<TopInfo> topInfoList;
    int32_t page = 0;
    std::weak_ptr<topImgCellDelegate> delegate;

    // Lays the strip out for `topInfoList` at the screen width and shows item 0.
    void updateUI();
    // The item the strip shows (none when the list is empty).
    const TopInfo* shownItem() const;

    void scrollViewDidScroll(platform::ScrollView& strip) override;
    void layoutSubviews() override;
    std::string inspectionLine() const override;
    std::string className() const override { return "TopImgCell"; }

protected:
    TopImgCell();
    void build();

private:
    std::shared_ptr<platform::ScrollView> m_strip;
    std::shared_ptr<platform::Label> m_caption;
    std::shared_ptr<platform::PageControl> m_dots;
};

} // namespace veltrox
