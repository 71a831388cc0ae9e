#include "Account/MsgDetailController.h"

#include "Common/Views/MsgListController.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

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
    double width = root->bounds().size.width;
    msgTitle = platform::Label::create({15, 20, width - 30, 30});
    msgTitle->setAccessibilityIdentifier("msgTitle");
    msgTitle->setNumberOfLines(0);
    pushDate = platform::Label::create({15, 55, width - 30, 20});
    pushDate->setAccessibilityIdentifier("pushDate");
    pushDate->setTextColor(platform::Color::rgb(136, 136, 136));
    pushDate->setFont(platform::Font::systemFont(13));
    msgContent = platform::Label::create({15, 85, width - 30, 40});
    msgContent->setAccessibilityIdentifier("msgContent");
    msgContent->setNumberOfLines(0);
    root->addSubview(msgTitle);
    root->addSubview(pushDate);
    root->addSubview(msgContent);
    setView(root);
    setTitle("消息详情");
}

void MsgDetailController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    platform::AttributedString title(pushInfo.title);
    title.addFont({0, platform::Text::utf16Length(pushInfo.title)}, platform::Font::boldSystemFont(19));
    msgTitle->setAttributedText(title);
    platform::AttributedString content(pushInfo.massage);
    content.addFont({0, platform::Text::utf16Length(pushInfo.massage)}, platform::Font::thinSystemFont(17));
    content.setLineSpacing(20);
    msgContent->setAttributedText(content);
    pushDate->setText("时间：" + timeStrBeforeNowWithDateStr(pushInfo.date));
    platform::RunLoop::main().performAfter(0.2, self<MsgDetailController>(), &MsgDetailController::updateUI);
}

void MsgDetailController::updateUI() {
    auto frame = msgContent->frame();
    auto fits = msgContent->sizeThatFits({frame.size.width, 1e6});
    msgContent->setFrame({frame.origin.x, frame.origin.y, frame.size.width, fits.height});
}

} // namespace veltrox
