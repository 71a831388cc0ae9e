// The draw result of one lottery entry ("抽奖结果"), found by the order number of the lottery order
// that made it: the goods with the user's own lottery number, then either the notice that the draw
// is still to come, or the draw information and a grid of the winners under the draw date. A tap
// on the goods opens its goods page.
//
// The result is asked for once, when the page loads. Until it comes the notice block is blank and
// the draw blocks are hidden; a failure says so in a toast and changes nothing else (the notice block
// stays blank, never saying the draw is still to come), and the page is left with the back button or
// the swipe.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Model/LotteryResultReply.h"
#include "Model/LuckDrawResult.h"
#include "Shop/Lottery/LotteryDrawLayout.h"
#include "Shop/OrderDetailRecipient.h"

#include "platform/foundation/Error.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class LotteryResultController : public PushedScreen,
                                public platform::CollectionViewDataSource,
                                public platform::CollectionViewDelegate,
                                public OrderDetailRecipient {
public:
    static std::shared_ptr<LotteryResultController> create();
    static constexpr const char* notDrawnNotice = LotteryDrawLayout::notDrawnNotice;

    // Inputs
    std::string order_sn; // the lottery order whose draw is shown

protected:
    LotteryResultController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // OrderDetailRecipient: the buy-success page hands the order over through it.
    void setOrderSn(const std::string& orderSn) override { order_sn = orderSn; }
    int collectionView_numberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionView_cellForItemAtIndexPath(platform::CollectionView&, platform::IndexPath) override;
    std::shared_ptr<platform::CollectionReusableView>
    collectionView_viewForSupplementaryElementOfKind_atIndexPath(platform::CollectionView&,
                                                                 const std::string& kind,
                                                                 platform::IndexPath) override;
    platform::Size collectionView_layout_sizeForItemAtIndexPath(platform::CollectionView&,
                                                                platform::IndexPath) override;

    void loadLuckDrawResult();
    void updateAllViews();
    // Opens the goods page of the result's goods.
    void lookGoodsDetail();
    void buildGoodsBlock();
    void buildDrawBlocks();
    void layoutPage();
    void drawGrid();
    void resultDidLoad(const LotteryResultReply& reply);
    void resultDidFail(const platform::Error& error);
    void goodsTapped(platform::GestureRecognizer&);
    // The result shown; an empty one until it comes.
    const LuckDrawResult& result() const;
    double columnWidth() const;

    std::optional<LuckDrawResult> luckDrawResult;
    std::shared_ptr<platform::Label> goodsNameLbl, luckNumLbl;
    std::shared_ptr<platform::View> notOpenView;
    std::shared_ptr<platform::View> goodsInfoView;
    std::shared_ptr<platform::Label> luckInfoLbl;
    std::shared_ptr<platform::CollectionView> collectionView;
    std::shared_ptr<platform::Label> remarkLbl;
    std::shared_ptr<platform::LayoutConstraint> goodsViewW;
    std::shared_ptr<platform::LayoutConstraint> spLineH, bottomLineH, goodsInfoSpLineH, goodsInfoSpLine2H,
        goodsInfoBottomLineH;
    std::shared_ptr<platform::LayoutConstraint> collectionViewW, collectionViewH;
    std::shared_ptr<platform::LayoutConstraint> remarkTopH, remarkBottomH;
    std::shared_ptr<platform::ScrollView> m_scroll;
    std::shared_ptr<platform::View> m_goodsView;
    std::shared_ptr<platform::View> m_goodsLine, m_goodsBottomLine;
    std::shared_ptr<platform::View> m_infoTopLine, m_infoLine, m_infoBottomLine;
    std::shared_ptr<platform::Label> m_notice;                // the notice block's text
    std::vector<std::shared_ptr<platform::View>> m_gridLines; // the grid's ruling, drawn once per reload
};

} // namespace veltrox
