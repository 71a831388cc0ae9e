// Channel management ("columnManageController"), opened from the news tab's channel bar: the
// user's channels in a grid on top, the channels on offer under "更多频道". A tap moves a channel to
// the end of the other grid; a long press on one of the user's movable channels drags it, and
// holding it over another movable channel exchanges the two. The back button saves the movable
// channels in the order shown and, once the server accepts, tells the delegate (the news tab) to
// rebuild itself; a refused or failed save keeps the user on the page to try again. The swipe
// back leaves without saving, and so does the back button when the news tab had no channels to
// hand over: a list that never arrived is never saved over the user's channels.
//
// The lists and what a tap or a drag does to them are ColumnArrangement's. The lists, the button
// lists and the buttons' tags change together at every exchange, so the order saved is always the
// order on screen.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/ColumnList.h"
#include "News/ColumnArrangement.h"
#include "News/ColumnManageControllerDelegate.h"

#include "platform/foundation/Error.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace veltrox {

class ColumnManageController : public PushedScreen {
public:
    static std::shared_ptr<ColumnManageController> create();

    // The "new" badge of a channel whose label is "1".
    static constexpr double kBadgeSide = 14;
    static constexpr int kMyTag = 1000;
    static constexpr int kMoreTag = 2000;

    // Inputs
    // The news tab's channels, when it has them. A page that was handed none (their load failed)
    // has nothing to arrange: its back button leaves without saving.
    std::optional<ColumnList> myColumnList;
    std::weak_ptr<ColumnManageControllerDelegate> delegate;

protected:
    ColumnManageController() = default;
    void viewDidLoad() override;

private:
    void updateUI();
    void addBtnOnClick(platform::Control& button);
    void notAddBtnOnClick(platform::Control& button);
    void buttonLongPressed(platform::GestureRecognizer& press);
    // Index of the first other own button whose frame holds `point`, or −1.
    int indexOfPoint_withButton(platform::Point point, const platform::Button& button) const;
    void doBack() override;
    std::shared_ptr<platform::Button> makeButton(const ColumnInfo& column, platform::Rect frame, int tag);
    platform::Rect slot(double x0, double y0, size_t index) const;
    void rebuild();
    void saved(const std::string& result);
    void saveFailed(const platform::Error& error);
    void settleDrag(platform::Button& button);

    ColumnArrangement m_columns;
    std::vector<std::shared_ptr<platform::Button>> myColumnBtnList;
    std::vector<std::shared_ptr<platform::Button>> moreColumnBtnList;
    std::shared_ptr<platform::View> spLine;
    std::shared_ptr<platform::Label> moreLabel;
    std::vector<platform::Rect> myColumnBtnFrames;
    std::vector<platform::Rect> moreColumnBtnFrames;
    std::shared_ptr<platform::Label> myLabel;
    std::shared_ptr<platform::View> bgView;
    int resolution_width = 0;
    int cIndex = -1;
    bool contain = false;
    platform::Point startPoint;
    platform::Point originPoint;
};

} // namespace veltrox
