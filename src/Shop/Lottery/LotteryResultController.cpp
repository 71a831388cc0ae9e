/*
 * Shows the outcome of one lottery entry as a scrolling page of stacked blocks. viewDidLoad
 * creates the sizes, builds the views, lays them out once without data and then sends the request.
 * The reply is kept in luckDrawResult, and updateAllViews carries it into texts, hidden flags and
 * sizes before it lays the page out again and redraws the grid. The constraint objects serve as a
 * store of numbers that layoutPage turns into frames. The grid's callbacks read the same stored
 * result through result().
 */
#include "Shop/Lottery/LotteryResultController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Common/Views/TextHeight.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

namespace {

constexpr const char* kCell = "cell";
constexpr const char* kHeader = "header";
constexpr double kMargin = 8; // the grid's inset on each side
constexpr double kRowHeight = LotteryDrawLayout::kRowHeight;

std::shared_ptr<platform::View> line() {
    auto made = platform::View::create();
    made->setBackgroundColor(ScreenKit::lineGrey());
    return made;
}

} // namespace

std::shared_ptr<LotteryResultController> LotteryResultController::create() {
    return std::shared_ptr<LotteryResultController>(new LotteryResultController());
}

// The order matters: buildDrawBlocks reads collectionViewW, layoutPage reads the constraints and
// the views of both build methods, and the reply writes to those views, so the request goes last.
void LotteryResultController::viewDidLoad() {
    setTitle("抽奖结果");
    auto self = this->self<LotteryResultController>();
    enableSwipeBack();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &LotteryResultController::doBack));
    view()->setBackgroundColor(ScreenKit::pageBackground());

    double width = platform::Screen::main().bounds().width();
    double pixel = ScreenKit::hairline();
    goodsViewW = platform::LayoutConstraint::create("goodsViewW", width);
    spLineH = platform::LayoutConstraint::create("spLineH", pixel);
    bottomLineH = platform::LayoutConstraint::create("bottomLineH", pixel);
    goodsInfoSpLineH = platform::LayoutConstraint::create("goodsInfoSpLineH", pixel);
    goodsInfoSpLine2H = platform::LayoutConstraint::create("goodsInfoSpLine2H", pixel);
    goodsInfoBottomLineH = platform::LayoutConstraint::create("goodsInfoBottomLineH", pixel);
    // Three times the value columnWidth returns, the 16 being kMargin on both sides: a 376-point
    // screen gives a grid of 360 with columns of 120. Change it together with columnWidth.
    collectionViewW = platform::LayoutConstraint::create("collectionViewW", 3 * ((width - 16) / 3));
    // Room for the grid's header and title row, the same height LotteryDrawLayout::blocks gives
    // for no winners.
    collectionViewH = platform::LayoutConstraint::create("collectionViewH", 2 * kRowHeight);
    remarkTopH = platform::LayoutConstraint::create("remarkTopH", 12);
    remarkBottomH = platform::LayoutConstraint::create("remarkBottomH", 12);

    m_scroll = platform::ScrollView::create(view()->bounds());
    m_scroll->setAccessibilityIdentifier("lotteryResultScroll");
    view()->addSubview(m_scroll);
    buildGoodsBlock();
    buildDrawBlocks();
    layoutPage();

    loadLuckDrawResult();
}

// Creates the block with the goods name and the user's number. No frames are set here; layoutPage
// places the parts once their texts are known.
void LotteryResultController::buildGoodsBlock() {
    m_goodsView = platform::View::create();
    m_goodsView->setAccessibilityIdentifier("drawGoods");
    m_goodsView->setBackgroundColor(platform::Color::white());
    // The recognizer sits on the whole block, so a tap on the name or the number opens the goods
    // too.
    m_goodsView->addGestureRecognizer(platform::TapGestureRecognizer::create(
        self<LotteryResultController>(), &LotteryResultController::goodsTapped));
    goodsNameLbl = ScreenKit::label(15, platform::Color::rgb(51, 51, 51));
    goodsNameLbl->setNumberOfLines(0);
    auto numberTitle = ScreenKit::label(14, platform::Color::rgb(110, 110, 110));
    numberTitle->setText("我的抽奖号：");
    // This label has no member of its own; layoutPage finds it again by tag 1.
    numberTitle->setTag(1);
    luckNumLbl = ScreenKit::label(14, ScreenKit::orange());
    luckNumLbl->setNumberOfLines(0);
    // Lets a long number break between any two characters, where word wrapping would look for a
    // gap.
    luckNumLbl->setLineBreakMode(platform::LineBreakMode::CharWrap);
    m_goodsLine = line();
    m_goodsBottomLine = line();
    // The elements are converted to one pointer type because a braced list in a for loop needs all
    // its elements to have the same type.
    for (const auto& part :
         {std::shared_ptr<platform::View>(goodsNameLbl), std::shared_ptr<platform::View>(numberTitle),
          std::shared_ptr<platform::View>(luckNumLbl), m_goodsLine, m_goodsBottomLine})
        m_goodsView->addSubview(part);
    m_scroll->addSubview(m_goodsView);
}

// Creates the notice, the draw information, the winners grid and the remark as siblings in the
// scroll view. It must run after collectionViewW is set, since the header size is taken from it.
void LotteryResultController::buildDrawBlocks() {
    notOpenView = platform::View::create();
    notOpenView->setAccessibilityIdentifier("drawNotice");
    notOpenView->setBackgroundColor(platform::Color::white());
    m_notice = ScreenKit::label(15, platform::Color::rgb(100, 101, 102));
    m_notice->setNumberOfLines(2);
    m_notice->setTextAlignment(platform::TextAlignment::Center);
    notOpenView->addSubview(m_notice);

    goodsInfoView = platform::View::create();
    goodsInfoView->setAccessibilityIdentifier("drawInfo");
    goodsInfoView->setBackgroundColor(platform::Color::white());
    luckInfoLbl = ScreenKit::label(14, platform::Color::rgb(100, 101, 102));
    luckInfoLbl->setNumberOfLines(0);
    m_infoTopLine = line();
    m_infoLine = line();
    m_infoBottomLine = line();
    for (const auto& part :
         {std::shared_ptr<platform::View>(luckInfoLbl), m_infoTopLine, m_infoLine, m_infoBottomLine})
        goodsInfoView->addSubview(part);

    auto layout = platform::CollectionViewFlowLayout::create();
    // With no spacing the items touch, so rows lie at exact multiples of kRowHeight. drawGrid and
    // the grid height both count on that.
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    layout->headerReferenceSize = {collectionViewW->constant(), kRowHeight};
    collectionView = platform::CollectionView::create({}, layout);
    collectionView->setAccessibilityIdentifier("drawWinners");
    // Cells are registered bare; their text label is added each time
    // collectionView_cellForItemAtIndexPath fills one.
    collectionView->registerCell(kCell, [] { return platform::CollectionViewCell::create(); });
    collectionView->registerSupplementaryView(platform::CollectionElementKindSectionHeader, kHeader,
                                              [] { return platform::CollectionReusableView::create(); });
    collectionView->setBackgroundColor(platform::Color::clear());
    collectionView->setBorderWidth(ScreenKit::hairline());
    collectionView->setBorderColor(ScreenKit::lineGrey());
    // The grid is made as high as its contents, so m_scroll does the scrolling for the whole page.
    collectionView->setScrollEnabled(false);
    auto self = this->self<LotteryResultController>();
    collectionView->setDataSource(self);
    collectionView->setDelegate(self);

    remarkLbl = ScreenKit::label(13, platform::Color::rgb(153, 153, 153));
    remarkLbl->setNumberOfLines(0);
    for (const auto& part : {notOpenView, goodsInfoView, std::shared_ptr<platform::View>(collectionView),
                             std::shared_ptr<platform::View>(remarkLbl)})
        m_scroll->addSubview(part);
    // Nothing is known of the draw until the result comes: no notice, no empty grid.
    goodsInfoView->setHidden(true);
    // notOpenView itself is not hidden, so until the result arrives layoutPage reserves its 80
    // points as a blank white box.
    collectionView->setHidden(true);
}

// Only the scroll view follows the view's bounds; the blocks inside keep the width layoutPage
// takes from goodsViewW.
void LotteryResultController::viewDidLayoutSubviews() {
    m_scroll->setFrame(view()->bounds());
}

// Walks down the page with y as the top of the next block, so each height pushes down what
// follows. It has to run again whenever a text, a constraint constant or a hidden flag changes, as
// updateAllViews does.
void LotteryResultController::layoutPage() {
    double width = goodsViewW->constant();
    double y = 0;
    // The goods: its title, a hairline, the user's number; the title and the number take the
    // lines their text needs.
    double nameHeight = textHeight(*goodsNameLbl, width - 30, 40);
    goodsNameLbl->setFrame({15, 10, width - 30, nameHeight});
    // With a name 40 high the line falls at 56 and the number at 64; a number 26 high then makes
    // the block 64 + 26 + 10 = 100.
    double lineY = 10 + nameHeight + 6;
    m_goodsLine->setFrame({15, lineY, width - 15, spLineH->constant()});
    double numberY = lineY + 8;
    if (auto numberTitle = m_goodsView->viewWithTag(1)) numberTitle->setFrame({15, numberY, 90, 26});
    // The 120 is the 105 points left of the number plus a right margin of 15; measuring and
    // framing must use the same width.
    double numberHeight = textHeight(*luckNumLbl, width - 120, 26);
    luckNumLbl->setFrame({105, numberY, width - 120, numberHeight});
    double goodsHeight = numberY + numberHeight + 10;
    m_goodsView->setFrame({0, y, width, goodsHeight});
    m_goodsBottomLine->setFrame({0, goodsHeight - bottomLineH->constant(), width, bottomLineH->constant()});
    y += goodsHeight + 10;

    // The notice and the draw information take the same place; one of them shows. The
    // information takes the lines its text needs, with room above and below them.
    notOpenView->setFrame({0, y, width, 80});
    m_notice->setFrame({15, 0, width - 30, 80});
    double infoTop = goodsInfoSpLineH->constant();
    // No text takes no room. Otherwise the text gets 12 points of air but at least 44 in total: a
    // height of 20 gives 44, a height of 50 gives 62.
    double infoText =
        luckInfoLbl->text().empty() ? 0 : std::max(44.0, textHeight(*luckInfoLbl, width - 30, 0) + 12);
    double infoHeight = infoTop + infoText + goodsInfoSpLine2H->constant() + goodsInfoBottomLineH->constant();
    goodsInfoView->setFrame({0, y, width, infoHeight});
    m_infoTopLine->setFrame({0, 0, width, infoTop});
    luckInfoLbl->setFrame({15, infoTop, width - 30, infoText});
    m_infoLine->setFrame({15, infoTop + infoText, width - 15, goodsInfoSpLine2H->constant()});
    m_infoBottomLine->setFrame(
        {0, infoHeight - goodsInfoBottomLineH->constant(), width, goodsInfoBottomLineH->constant()});
    // Which height counts depends on the hidden flag, so updateAllViews sets the flags before it
    // calls this method.
    double blockBottom = y + (notOpenView->isHidden() ? infoHeight : 80);
    y = blockBottom + 10;

    collectionView->setFrame({kMargin, y, collectionViewW->constant(), collectionViewH->constant()});
    // A hidden grid still gets a frame but takes no room, so the remark moves up to its place.
    if (!collectionView->isHidden()) y += collectionViewH->constant();
    y += remarkTopH->constant();
    // The remark takes the lines its text needs (how to collect a prize may run to three); the
    // page scrolls when they reach past the screen.
    double remarkHeight = textHeight(*remarkLbl, width - 30, 0);
    remarkLbl->setFrame({15, y, width - 30, remarkHeight});
    y += remarkHeight + remarkBottomH->constant();
    // y has reached the bottom of the last block, which makes it the height to scroll through.
    m_scroll->setContentSize({width, y});
}

// Sent straight from viewDidLoad, so order_sn has to be set before the view loads. The busy
// overlay shown here is taken down by both reply handlers.
void LotteryResultController::loadLuckDrawResult() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<LotteryResultController>();
    EBusinessServer::getLotteryResult({{"order_sn", order_sn}},
                                      platform::bindWeak(self, &LotteryResultController::resultDidLoad),
                                      platform::bindWeak(self, &LotteryResultController::resultDidFail));
}

// A reply without a result makes updateAllViews return at once: the page keeps its look and the
// overlay still goes away.
void LotteryResultController::resultDidLoad(const LotteryResultReply& reply) {
    luckDrawResult = reply.luckDrawResult;
    updateAllViews();
    hideBusy();
}

// luckDrawResult is left as it is, so after a failed first load the page stays blank and a tap on
// the goods does nothing.
void LotteryResultController::resultDidFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

// Texts, hidden flags and constants come first because layoutPage measures and reads them. The
// grid is reloaded and its lines drawn afterwards, when its final size is set.
void LotteryResultController::updateAllViews() {
    if (!luckDrawResult) return;
    const LuckDrawResult& result = *luckDrawResult;
    goodsNameLbl->setText("【抽奖】" + result.goods_name);
    luckNumLbl->setText(result.my_luck_draw_number);
    luckInfoLbl->setText(result.luck_info);
    remarkLbl->setText(result.luck_draw_remark);
    auto blocks = LotteryDrawLayout::blocks(result);
    m_notice->setText(blocks.notice);
    notOpenView->setHidden(!blocks.notDrawn);
    goodsInfoView->setHidden(blocks.notDrawn);
    collectionView->setHidden(blocks.notDrawn);
    // Sizes are only lowered to 0 here; when the result has the text, the values from viewDidLoad
    // stand.
    if (!blocks.infoLine) goodsInfoSpLine2H->setConstant(0);
    if (!blocks.remarkSpace) {
        remarkTopH->setConstant(0);
        remarkBottomH->setConstant(0);
    }
    // Needed before both layoutPage, which frames the grid with it, and drawGrid, which takes the
    // length of the vertical lines from it.
    collectionViewH->setConstant(blocks.gridHeight);
    layoutPage();
    collectionView->reloadData();
    drawGrid();
}

// Gives the grid's callbacks something to read before a reply has come, so they need no check of
// their own. The reference points into luckDrawResult and should not be kept across a new reply.
const LuckDrawResult& LotteryResultController::result() const {
    static const LuckDrawResult none;
    return luckDrawResult ? *luckDrawResult : none;
}

double LotteryResultController::columnWidth() const {
    return (goodsViewW->constant() - 16) / 3;
}

// Lines are separate views over the grid, remembered in m_gridLines so that a second call removes
// the old ones instead of piling new ones on top.
void LotteryResultController::drawGrid() {
    // One vertical line after each column below the header and one horizontal line above each row;
    // the border closes the table.
    for (const auto& drawn : m_gridLines)
        drawn->removeFromSuperview();
    m_gridLines.clear();
    double width = collectionViewW->constant(), height = collectionViewH->constant();
    double pixel = ScreenKit::hairline();
    // Lines fall at one, two and three column widths, the last one at the grid's right edge.
    for (int column = 0; column < 3; ++column)
        m_gridLines.push_back(
            platform::View::create({(column + 1) * columnWidth(), kRowHeight, pixel, height}));
    // The bound is inclusive because of the title row: two winners give lines at 44, 88 and 132 in
    // a grid 176 high, whose lower edge the border draws.
    for (size_t row = 0; row <= LotteryDrawLayout::winnerCount(result()); ++row)
        m_gridLines.push_back(platform::View::create({0, double(row + 1) * kRowHeight, width, pixel}));
    for (const auto& drawn : m_gridLines) {
        drawn->setBackgroundColor(ScreenKit::lineGrey());
        collectionView->addSubview(drawn);
    }
}

int LotteryResultController::collectionView_numberOfItemsInSection(platform::CollectionView&, int) {
    return LotteryDrawLayout::itemCount(result());
}

std::shared_ptr<platform::CollectionViewCell>
LotteryResultController::collectionView_cellForItemAtIndexPath(platform::CollectionView& grid,
                                                               platform::IndexPath path) {
    auto cell = grid.dequeueReusableCellWithReuseIdentifier_forIndexPath(kCell, path);
    // Dequeued cells may still hold the label of their last use. The loop runs over a copy of the
    // list, since removing a view changes the original; the content view has to stay because the
    // new label goes into it.
    for (const auto& old : std::vector<std::shared_ptr<platform::View>>(cell->subviews()))
        if (old != cell->contentView()) old->removeFromSuperview();
    for (const auto& old : std::vector<std::shared_ptr<platform::View>>(cell->contentView()->subviews()))
        old->removeFromSuperview();
    auto text = ScreenKit::label(13, platform::Color::rgb(100, 101, 102));
    // A cell made just now has no size yet: the text takes the item's size from the layout.
    text->setFrame({{0, 0}, grid.frameForItemAtIndexPath(path).size});
    text->setTextAlignment(platform::TextAlignment::Center);
    cell->contentView()->addSubview(text);

    // The flat item number goes straight to LotteryDrawLayout::item, which splits it into row and
    // column.
    auto item = LotteryDrawLayout::item(result(), path.item());
    text->setText(item.text);
    if (item.kind == LotteryDrawLayout::ItemKind::Title) {
        cell->setBackgroundColor(platform::Color::rgb(253, 243, 211));
        text->setTextColor(platform::Color::rgb(163, 114, 54));
        return cell;
    }
    // Set even though white is plain, because a reused cell may carry the title row's background.
    // The text colour needs no such reset, as the label is new each time.
    cell->setBackgroundColor(platform::Color::white());
    if (item.kind == LotteryDrawLayout::ItemKind::Code) text->setTextColor(ScreenKit::orange());
    return cell;
}

std::shared_ptr<platform::CollectionReusableView>
LotteryResultController::collectionView_viewForSupplementaryElementOfKind_atIndexPath(
    platform::CollectionView& grid, const std::string& kind, platform::IndexPath path) {
    auto header =
        grid.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(kind, kHeader, path);
    // Clears the title of an earlier use, again over a copy, so that titles do not overlap after a
    // reload.
    for (const auto& old : std::vector<std::shared_ptr<platform::View>>(header->subviews()))
        old->removeFromSuperview();
    header->setBackgroundColor(platform::Color::white());
    auto text = ScreenKit::label(15, platform::Color::rgb(100, 101, 102));
    text->setFrame(header->bounds());
    text->setTextAlignment(platform::TextAlignment::Center);
    // Tests luckDrawResult itself instead of going through result(), since gridTitle would format
    // a date out of the blank result.
    text->setText(luckDrawResult ? LotteryDrawLayout::gridTitle(*luckDrawResult) : "中奖用户");
    header->addSubview(text);
    return header;
}

platform::Size
LotteryResultController::collectionView_layout_sizeForItemAtIndexPath(platform::CollectionView&,
                                                                      platform::IndexPath) {
    // Three of these widths fill collectionViewW, so the flow layout breaks after every third
    // item, matching the division by 3 in LotteryDrawLayout::item.
    return {columnWidth(), kRowHeight};
}

void LotteryResultController::goodsTapped(platform::GestureRecognizer&) {
    lookGoodsDetail();
}

void LotteryResultController::lookGoodsDetail() {
    // Until a result is here there are no goods to name, so the tap is ignored.
    if (!luckDrawResult) return;
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {luckDrawResult->goods_id, luckDrawResult->ptId, "2",
                                                  luckDrawResult->goods_img_url});
}

} // namespace veltrox
