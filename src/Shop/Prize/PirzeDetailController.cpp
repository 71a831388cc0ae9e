/*
 * Builds a scrolling page of empty labels, asks the content server once for the prize, then fills
 * the page and places it again from the reply. The title, class and name stack from the top, each
 * pushing down what follows, with the rule block last. layOutTexts does this stacking, first on
 * the empty labels and again once they are filled. The height of the rule block and the scroll
 * range are settled only when the reply arrives.
 */
#include "Shop/Prize/PirzeDetailController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Common/Views/TextHeight.h"
#include "Service/CmsService.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <tuple>

namespace veltrox {

namespace {
// The font size and line spacing serve both the rule label and the measuring of its text, which
// must agree or the computed height would not fit what is drawn.
constexpr double kRuleFontSize = 14, kRuleLineSpacing = 10, kRuleTop = 40, kLineGap = 26;
} // namespace

std::shared_ptr<PirzeDetailController> PirzeDetailController::create() {
    return std::shared_ptr<PirzeDetailController>(new PirzeDetailController());
}

void PirzeDetailController::viewDidLoad() {
    auto self = this->self<PirzeDetailController>();
    enableSwipeBack();
    setTitle("奖品详情");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &PirzeDetailController::doBack));
    // Comes before the request because both layout and reply handling use these views.
    buildPage();

    // Each of the two reply handlers takes the overlay down again as its first step.
    showBusy();
    CmsService::getPrizeInfo({{"lotteryId", prizeId}, {"type", type}},
                             platform::bindWeak(self, &PirzeDetailController::infoDidLoad),
                             platform::bindWeak(self, &PirzeDetailController::infoDidFail));
}

void PirzeDetailController::buildPage() {
    auto screen = platform::Screen::main().bounds();
    double width = screen.width();
    view()->setBackgroundColor(platform::Color::white());
    myScrollView =
        platform::ScrollView::create({0, 0, width, ScreenKit::belowNavigationBar(screen.height())});
    myScrollView->setAccessibilityIdentifier("prizeScroll");
    view()->addSubview(myScrollView);

    const platform::Color dark = platform::Color::rgb(51, 51, 51), grey = platform::Color::rgb(102, 102, 102);
    prizeTitle = ScreenKit::label(18, dark);
    prizeClass = ScreenKit::label(15, ScreenKit::green());
    prizeName = ScreenKit::label(15, dark);
    for (const auto& made : {prizeTitle, prizeClass, prizeName}) {
        made->setNumberOfLines(0);
        myScrollView->addSubview(made);
    }

    // The height of 100 is provisional, as is the rule's 20 below, which puts the line at 40 + 20
    // + 26 = 86. infoDidLoad replaces the block's height.
    ruleView = platform::View::create({0, 0, width, 100});
    ruleView->setAccessibilityIdentifier("prizeRuleBlock");
    auto heading = ScreenKit::label(15, dark);
    heading->setText("活动规则");
    heading->setFrame({8, 8, width - 16, 22});
    rule = ScreenKit::label(kRuleFontSize, grey);
    rule->setNumberOfLines(0);
    rule->setAccessibilityIdentifier("prizeRule");
    rule->setFrame({8, kRuleTop, width - 16, 20});
    bottomLine = platform::View::create({0, rule->frame().maxY() + kLineGap, width, ScreenKit::hairline()});
    bottomLine->setBackgroundColor(ScreenKit::lineGrey());
    bottomLine->setAccessibilityIdentifier("prizeRuleLine");
    for (const auto& part : {heading, rule})
        ruleView->addSubview(part);
    ruleView->addSubview(bottomLine);
    myScrollView->addSubview(ruleView);
    layOutTexts();
}

void PirzeDetailController::layOutTexts() {
    // The title, the grade and the prize take the lines their text needs, the rule block under them.
    double width = myScrollView->frame().width() - 16;
    double y = 16;
    // Each entry is a label, its least height and the gap under it. With every text at its least
    // height the title sits at 16, the class at 16 + 26 + 8 = 50, the name at 50 + 22 + 6 = 78 and
    // the rule block at 78 + 22 + 12 = 112.
    for (const auto& [label, least, gap] :
         {std::tuple{prizeTitle, 26.0, 8.0}, std::tuple{prizeClass, 22.0, 6.0},
          std::tuple{prizeName, 22.0, 12.0}}) {
        double height = textHeight(*label, width, least);
        label->setFrame({8, y, width, height});
        y += height + gap;
    }
    // Only the top of the block moves here; its height depends on the rule and is left to
    // infoDidLoad.
    auto block = ruleView->frame();
    block.origin.y = y;
    ruleView->setFrame(block);
}

void PirzeDetailController::doBack() {
    CmsService::cancelRequst();
    PushedScreen::doBack();
}

// The order matters: the rule's frame places the line, the line's lower edge gives the block's
// height, and the block's top from layOutTexts plus that height gives the scroll range.
void PirzeDetailController::infoDidLoad(const LotteryInfo& info) {
    hideBusy();
    // A reply without a rule leaves the rule label as it is, size and all.
    if (info.rule) layOutRule(*info.rule);
    prizeTitle->setText(info.title);
    prizeClass->setText(info.prizeClass);
    prizeName->setText(info.prize);
    layOutTexts();

    auto line = bottomLine->frame();
    // Both frames are in the rule block's coordinates, so no conversion is needed. A rule 200 high
    // puts the line at 40 + 200 + 26 = 266.
    line.origin.y = rule->frame().maxY() + kLineGap;
    bottomLine->setFrame(line);
    auto block = ruleView->frame();
    block.size.height = line.maxY();
    ruleView->setFrame(block);
    // The block is the lowest thing on the page, so its lower edge is the end of the content.
    myScrollView->setContentSize({myScrollView->frame().width(), block.maxY()});
}

void PirzeDetailController::layOutRule(const std::string& text) {
    double wrap = platform::Screen::main().bounds().width() - 16;
    // Measured with the wrap width the label is given below; on a screen 320 wide that is 304.
    double height = platform::TextMeasurer::current()
                        .measure(text, platform::Font::systemFont(kRuleFontSize), wrap, 0, kRuleLineSpacing)
                        .height;
    rule->setAttributedText(platform::AttributedString(text).setLineSpacing(kRuleLineSpacing));
    rule->sizeToFit();
    // Only the origin is kept from this frame, since the size is replaced by the measured one.
    auto frame = rule->frame();
    // The rule wraps at the screen's width less the margins, whatever width one line would take.
    frame.size = {wrap, height};
    rule->setFrame(frame);
}

// The page stays open with its title, class and name still empty, and no new request is made from
// here.
void PirzeDetailController::infoDidFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

} // namespace veltrox
