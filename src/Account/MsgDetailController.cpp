/*
 * Shows one message as title, time and text on a scrolling page. loadView places the three labels
 * for a one-line title, viewDidLoad fills them from pushInfo and moves the lower two under the
 * real title, and updateUI later gives the text its full height. Since viewDidLoad reads pushInfo
 * once, the message has to be set before the view loads.
 */
#include "Account/MsgDetailController.h"

#include "Common/Views/MsgListController.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace veltrox {

std::shared_ptr<MsgDetailController> MsgDetailController::create() {
    return std::shared_ptr<MsgDetailController>(new MsgDetailController());
}

std::string MsgDetailController::timeStrBeforeNowWithDateStr(const std::string& date) {
    // One rule for the list and the detail.
    return MsgListController::timeStrBeforeNowWithDateStr(date);
}

void MsgDetailController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::white());
    // The message may be longer than the screen: the page scrolls.
    msgPage = platform::ScrollView::create(root->bounds());
    msgPage->setAccessibilityIdentifier("msgPage");
    msgPage->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                 platform::AutoresizingMask::FlexibleHeight);
    double width = root->bounds().size.width;
    msgTitle = platform::Label::create({15, 20, width - 30, kTitleHeight});
    msgTitle->setAccessibilityIdentifier("msgTitle");
    msgTitle->setNumberOfLines(0);
    pushDate = platform::Label::create({15, 55, width - 30, 20});
    pushDate->setAccessibilityIdentifier("pushDate");
    pushDate->setTextColor(platform::Color::rgb(136, 136, 136));
    pushDate->setFont(platform::Font::systemFont(13));
    msgContent = platform::Label::create({15, 85, width - 30, 40});
    msgContent->setAccessibilityIdentifier("msgContent");
    msgContent->setNumberOfLines(0);
    msgPage->addSubview(msgTitle);
    msgPage->addSubview(pushDate);
    msgPage->addSubview(msgContent);
    root->addSubview(msgPage);
    setView(root);
    setTitle("消息详情");
}

void MsgDetailController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    platform::AttributedString title(pushInfo.title);
    // The font range is counted in UTF-16 units, not in the bytes of the string: "消息" is 2 units
    // but 6 bytes in UTF-8.
    title.addFont({0, platform::Text::utf16Length(pushInfo.title)}, platform::Font::boldSystemFont(19));
    msgTitle->setAttributedText(title);
    platform::AttributedString content(pushInfo.massage);
    content.addFont({0, platform::Text::utf16Length(pushInfo.massage)}, platform::Font::thinSystemFont(17));
    content.setLineSpacing(20);
    msgContent->setAttributedText(content);
    pushDate->setText("时间：" + timeStrBeforeNowWithDateStr(pushInfo.date));
    placeBelowTitle();
    platform::RunLoop::main().performAfter(0.2, self<MsgDetailController>(), &MsgDetailController::updateUI);
}

// The shift is added to the labels' present places, so this may run only once after loadView; a
// second run would move them down again.
void MsgDetailController::placeBelowTitle() {
    // A title longer than its line takes the lines it needs; the time and the text move down by as
    // much.
    auto title = msgTitle->frame();
    const double height = std::max(kTitleHeight, msgTitle->sizeThatFits({title.size.width, 0}).height);
    msgTitle->setFrame({title.origin.x, title.origin.y, title.size.width, height});
    // A title that needs 68 points gives max(30, 68) = 68 and a shift of 38: the time goes from y
    // 55 to 93 and the text from 85 to 123. A one-line title gives 0.
    const double below = height - kTitleHeight;
    for (const auto& label : {pushDate, msgContent}) {
        auto frame = label->frame();
        label->setFrame({frame.origin.x, frame.origin.y + below, frame.size.width, frame.size.height});
    }
    fitPage();
}

// Only the height changes here, so the place that placeBelowTitle gave the text is kept.
void MsgDetailController::updateUI() {
    auto frame = msgContent->frame();
    auto fits = msgContent->sizeThatFits({frame.size.width, 0});
    msgContent->setFrame({frame.origin.x, frame.origin.y, frame.size.width, fits.height});
    fitPage();
}

// Runs after each change of the text's frame. Text at y 85 with height 400 gives a page 505 high,
// margin included.
void MsgDetailController::fitPage() {
    msgPage->setContentSize({msgPage->bounds().size.width, msgContent->frame().maxY() + kBottomMargin});
}

} // namespace veltrox
