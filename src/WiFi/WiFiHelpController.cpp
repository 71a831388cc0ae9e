/*
 * Builds a scrolling help page from a fixed table of questions and answers. Loading the view
 * stacks one pair of labels per entry, measuring each answer to find where the next question
 * starts, and the final offset becomes the scrollable height. Later layout passes only refit the
 * scroll view to the screen.
 */
#include "WiFi/WiFiHelpController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

namespace veltrox {

namespace {

struct Answer {
    const char* question;
    const char* answer;
};

const Answer kAnswers[] = {
    {"如何连接免费WiFi？",
     "在车站或车厢内打开手机WiFi，连接轨道免费WiFi热点，回到本应用“上网”页点击中间的按钮即可。"},
    {"每次可以免费上网多久？", "观看一段简短的广告后即可获得半小时免费上网时间，页面上会显示剩余时长。"},
    {"如何延长上网时间？", "剩余5分钟内，“马上续时”按钮会亮起，再观看一段广告即可继续免费上网。"},
    {"如何断开免费网络？", "上网期间再次点击中间的按钮即可断开，剩余时间不会保留。"},
    {"离开车站后会怎样？", "离开热点覆盖范围时应用会提示网络已断开，回到覆盖范围内会提示网络已连接。"},
};

} // namespace

std::shared_ptr<WiFiHelpController> WiFiHelpController::create() {
    return std::shared_ptr<WiFiHelpController>(new WiFiHelpController());
}

void WiFiHelpController::viewDidLoad() {
    setTitle("使用帮助");
    auto self = this->self<WiFiHelpController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &WiFiHelpController::doBack));
    enableSwipeBack();

    view()->setBackgroundColor(platform::Color::white());
    const double width = view()->bounds().size.width;
    auto page = platform::ScrollView::create(view()->bounds());
    // The running top edge of the next label. The first question sits at 12 and its answer at 40;
    // if that answer measures 34 high, the next question starts at 40 + 34 + 16 = 90.
    double y = 12;
    for (const auto& entry : kAnswers) {
        auto question = platform::Label::create({16, y, width - 32, 24}, entry.question);
        question->setFont(platform::Font::boldSystemFont(15));
        question->setTextColor(ScreenKit::green());
        page->addSubview(question);
        y += 28;
        auto answer = platform::Label::create({16, y, width - 32, 0}, entry.answer);
        answer->setNumberOfLines(0);
        answer->setFont(platform::Font::systemFont(14));
        // The font and line count are set before this point because the measured height depends on
        // both.
        answer->setTextColor(platform::Color::rgb(102, 102, 102));
        // Measured at the page's width, so that a long answer wraps instead of running on one line.
        answer->setFrame({16, y, width - 32, answer->sizeThatFits({width - 32, 0}).height});
        page->addSubview(answer);
        y += answer->frame().size.height + 16;
    }
    page->setContentSize({width, y});
    view()->addSubview(page);
    m_page = page;
}

void WiFiHelpController::viewDidLayoutSubviews() {
    PushedScreen::viewDidLayoutSubviews();
    // A layout pass may come before the page exists, hence the check. The labels and content size
    // keep the width measured at load.
    if (m_page) m_page->setFrame(view()->bounds());
}

} // namespace veltrox
