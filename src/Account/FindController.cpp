#include "Account/FindController.h"

#include "Account/FindMainCell.h"
#include "Account/PersonalCenterController.h"
#include "Account/ShakeTipsView.h"
#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Views/ScreenKit.h"
#include "Service/BPushService.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace veltrox {

namespace {

bool settingsDotShown() {
    return platform::UserDefaults::standard().stringForKey(DefaultsKey::feedbackMarkOnFind).value_or("") ==
           "1";
}

} // namespace

std::shared_ptr<FindController> FindController::create() {
    return std::shared_ptr<FindController>(new FindController());
}

void FindController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::rgb(242, 242, 242));
    double width = platform::Screen::main().bounds().size.width;
    m_headBgView = platform::View::create({0, 0, width, 0});
    m_headBgView->setBackgroundColor(ScreenKit::green());
    headBgViewH = platform::LayoutConstraint::create("headBgViewH");
    headImgW = platform::LayoutConstraint::create("headImgW");
    headImg = platform::Button::create();
    headImg->setAccessibilityIdentifier("headImg");
    nicknameLabel = platform::Label::create();
    nicknameLabel->setAccessibilityIdentifier("nicknameLabel");
    nicknameLabel->setTextColor(platform::Color::white());
    nicknameLabel->setTextAlignment(platform::TextAlignment::Center);
    editNickBtn = platform::Button::create();
    editNickBtn->setAccessibilityIdentifier("editNickBtn");
    editNickImg = platform::ImageView::create();
    editNickImg->setImageNamed("find_edit_nick");
    m_headBgView->addSubview(headImg);
    m_headBgView->addSubview(nicknameLabel);
    m_headBgView->addSubview(editNickImg);
    m_headBgView->addSubview(editNickBtn);
    m_headBgView->addConstraint(headBgViewH);
    m_headBgView->addConstraint(headImgW);
    myTableView = platform::TableView::create({0, 0, width, root->bounds().size.height},
                                              platform::TableViewStyle::Grouped);
    myTableView->setAccessibilityIdentifier("findRows");
    root->addSubview(myTableView);
    root->addSubview(m_headBgView);
    setView(root);
}

void FindController::viewDidLoad() {
    if (auto app = AppState::shared()) app->isShake = false;

    auto self = this->self<FindController>();
    myTableView->registerCell(FindMainCell::reuseIdentifier, [] { return FindMainCell::create(); });
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // The tab bar covers the bottom of the screen: the last row scrolls clear of it.
    myTableView->setContentInset({-35, 0, platform::TabBar::height, 0});
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);

    double width = platform::Screen::main().bounds().size.width;
    headImg->setBorderColor(platform::Color::white());
    headImg->setBorderWidth(1);
    headBgViewH->setConstant(0.66 * width);
    headImgW->setConstant(0.3125 * width);
    double side = headImgW->constant();
    headImg->setCornerRadius(side / 2);
    headImg->setClipsToBounds(true);
    m_headBgView->setFrame({0, 0, width, headBgViewH->constant()});
    headImg->setFrame({(width - side) / 2, headBgViewH->constant() * 0.2, side, side});
    nicknameLabel->setFrame({0, headImg->frame().maxY() + 10, width, 24});
    editNickImg->setFrame({width / 2 + 60, headImg->frame().maxY() + 14, 16, 16});
    editNickBtn->setFrame({width / 2 - 80, headImg->frame().maxY() + 6, 160, 32});
    auto table = myTableView->frame();
    myTableView->setFrame({0, headBgViewH->constant(), table.size.width,
                           view()->bounds().size.height - headBgViewH->constant()});

    // Both the head and the nickname lead to the profile page.
    for (auto& button : {headImg, editNickBtn})
        button->addTarget(self, platform::ControlEvent::TouchUpInside,
                          [](FindController& me) { me.performSegueWithIdentifier_sender(profileSegue); });

    if (!platform::UserDefaults::standard().objectForKey(DefaultsKey::shakeTipShown)) showShakeTips();
}

void FindController::showShakeTips() {
    auto& screen = platform::Screen::main();
    tipsView = platform::View::create(screen.bounds());
    tipsView->setBackgroundColor(platform::Color::black().withAlpha(0.01));
    // The tip holds the tab for three seconds; a tap closes it sooner rather than being lost.
    tipsView->addGestureRecognizer(
        platform::TapGestureRecognizer::create(self<FindController>(), &FindController::removeFirstView));
    auto tip = ShakeTipsView::create();
    tip->setCornerRadius(10);
    platform::Point origin{97, 200};
    if (screen.pixelWidth() == 750)
        origin = {77.5, 180};
    else if (screen.pixelWidth() == 640)
        origin = {50, 160};
    tip->setFrame({origin.x, origin.y, 220, 215});
    tipsView->addSubview(tip);
    view()->addSubview(tipsView);

    auto rock = platform::LayerAnimation::basic("transform.rotation.z", -0.3, 0.3, 0.1);
    rock.autoreverses = true;
    rock.repeatDuration = 5.0;
    tip->shakeImg->addAnimation(rock, "shakeImage");

    platform::RunLoop::main().performAfter(3.0, self<FindController>(), &FindController::removeFirstView);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(DefaultsKey::shakeTipShown, "1");
    Defaults::store();
}

void FindController::removeFirstView() {
    if (!tipsView) return;
    tipsView->removeFromSuperview();
    tipsView.reset();
}

void FindController::viewWillAppear(bool) {
    // The tab's own badge (a feedback reply) is read now.
    if (auto tabs =
            std::dynamic_pointer_cast<platform::TabBarController>(AppState::activityViewController())) {
        if (!tabs->viewControllers().empty())
            tabs->viewControllers().back()->tabBarItem()->setBadgeValue(std::nullopt);
    }
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, true);
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);

    countUnread();
    showProfile();
    downloadMessages();
}

void FindController::countUnread() {
    int32_t count = 0;
    for (const auto& info : SQLiteUtil::use()->getPushInfo())
        if (info.isread == "false") ++count;
    msgCount = count;
}

void FindController::showProfile() {
    auto app = AppState::shared();
    if (!app || !app->userInfo) return; // the profile fetch failed: keep what shows
    userInfo = app->userInfo;
    if (tmpImage) {
        showHead(tmpImage);
    } else {
        platform::RemoteImageViews::setBackgroundImage(
            headImg, userInfo->headUrl, platform::ControlState::Normal,
            platform::Image::named("default_head_img2"),
            platform::bindWeak(
                self<FindController>(),
                [uploads = m_headUploads.current()](
                    FindController& me, const platform::Result<std::shared_ptr<platform::Image>>& image) {
                    if (!me.m_headUploads.isCurrent(uploads)) return;
                    me.tmpImage = image.ok() ? image.value() : nullptr;
                    if (me.tmpImage) me.showHead(me.tmpImage);
                }));
    }
    nicknameLabel->setText(userInfo->nickname.empty() ? "昵称" : userInfo->nickname);
}

// The head picture fills the circle whole, as the profile page shows it: a square picture (what the
// crop screen makes) is drawn into the button's bounds; of any other the centred square is.
void FindController::showHead(const std::shared_ptr<platform::Image>& image) {
    const auto size = image->size();
    const double side = std::min(size.width, size.height);
    headImg->setBackgroundImage(
        size.width == size.height
            ? image
            : image->cropped({(size.width - side) / 2, (size.height - side) / 2, side, side}));
}

void FindController::downloadMessages() {
    // This use of the connection lasts until the download has ended: its inserts need it open.
    auto db = std::make_shared<SQLiteUtil::Use>();
    BPushService::getPushInfo(
        nlohmann::json::object(),
        [db, refresh = platform::bindWeak(self<FindController>(),
                                          [](FindController& me) {
                                              me.countUnread();
                                              me.myTableView->reloadData();
                                          })](const nlohmann::json&) mutable { refresh(); },
        [db](const platform::Error&) {});
}

void FindController::viewDidAppear(bool) {
    if (auto nav = navigationController())
        if (auto swipe = nav->interactivePopGestureRecognizer()) swipe->setEnabled(false);
    platform::UserDefaults::standard().setString(DefaultsKey::shownTab, "find");
}

void FindController::prepareForSegue_sender(platform::StoryboardSegue& segue, const std::any&) {
    // The profile page shares the tab's profile instance and its head image.
    if (auto page = std::dynamic_pointer_cast<PersonalCenterController>(segue.destinationViewController())) {
        page->delegate = self<FindController>();
        page->userInfo = userInfo;
        page->tempImg = tmpImage;
    }
}

void FindController::updateHeadImg(std::shared_ptr<platform::Image> image) {
    tmpImage = std::move(image);
    m_headUploads.open();
}

int FindController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    return FindRows::rowCount(section);
}

std::shared_ptr<platform::TableViewCell>
FindController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::static_pointer_cast<FindMainCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(FindMainCell::reuseIdentifier, path));
    const FindRows::Row row = FindRows::row(path.section, path.row);
    cell->iconName->setText(row.title);
    cell->iconImg->setImageNamed(row.icon);
    const FindRows::Badge badge = FindRows::badge(row.title, msgCount, settingsDotShown());
    cell->showBadge(badge.shown, badge.text);
    // The last row of a section has a separator across the whole width.
    cell->bottomLineLeftW->setConstant(FindRows::isLastInSection(path.section, path.row) ? 0 : 16);
    return cell;
}

void FindController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                 platform::TableViewCell& cell,
                                                                 platform::IndexPath) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

void FindController::tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto cell = std::dynamic_pointer_cast<FindMainCell>(table.cellForRowAtIndexPath(path));
    if (!cell) return;
    const std::string title = cell->iconName->text();
    if (title == "设置") {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setString(DefaultsKey::feedbackMarkOnFind, "0");
        Defaults::store();
        myTableView->reloadData();
    }
    if (auto scene = FindRows::sceneForTitle(title)) pushScene(*scene);
}

void FindController::pushScene(const std::string& identifier) {
    auto nav = navigationController();
    if (!nav) return;
    if (auto scene = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(identifier))
        nav->pushViewController(scene, true);
}

} // namespace veltrox
