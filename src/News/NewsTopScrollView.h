// The news tab's channel bar: one button per channel (tag 100 + the channel's index), the selected
// one green in 18 points with an underline, the others grey in 16 points. A tap selects a channel
// and, once the underline has moved, asks the delegate for its page; a swipe of the pages moves the
// selection here through selectTag(). The selected button is always brought into view.
#pragma once

#include "Model/ColumnInfo.h"
#include "News/NewsTopScrollViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"

#include <vector>

namespace veltrox {

class NewsTopScrollView : public platform::ScrollView {
public:
    static constexpr int kFirstTag = 100;
    static constexpr double kHeight = 44;
    static std::shared_ptr<NewsTopScrollView> create(platform::Rect frame = {});

    std::vector<ColumnInfo> addColumnList;
    std::vector<double> buttonOriginXArray;
    std::vector<double> buttonWithArray;
    int userSelectedChannelID = kFirstTag;
    int scrollViewSelectedChannelID = kFirstTag;
    std::shared_ptr<platform::View> shadowImageView;
    std::weak_ptr<NewsTopScrollViewDelegate> newsTopDelegate;

    // The width of the button of a channel name: the integer part of its width in the 18-point
    // system font (in a 150 x 44 box) plus 15.
    static double buttonWidth(const std::string& name);

    // Empties the bar: no buttons, both selections on the first tag, content as wide as the bar.
    void initView();
    // One button per channel of addColumnList, and the underline under the selected one.
    void initWithNameButtons();
    // A channel button's tap.
    void selectNameButton(platform::Control& sender);
    // Scrolls the bar so that the button is in view (a margin of 15 at the right, 5 at the left).
    void adjustScrollViewContentX(const platform::Button& button);
    // A swipe of the pages: moves the selection to `tag` (updateTopView of the news tab).
    void selectTag(int tag);
    void setButtonUnSelect();
    void setButtonSelect();
    void setScrollViewContentOffset();

    std::shared_ptr<platform::Button> buttonWithTag(int tag);
    std::string className() const override { return "NewsTopScrollView"; }

protected:
    explicit NewsTopScrollView(platform::Rect frame);

private:
    void markSelected(platform::Button& button, bool selected);
    void moveUnderline(int tag, std::function<void()> then);
};

} // namespace veltrox
