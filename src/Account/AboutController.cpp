/*
 * Builds a page with a logo, a centred version label and tappable rows that each perform a segue.
 * loadView creates the views and constraints, which viewDidLoad then completes with the version,
 * the hairline constants and the button actions, so it relies on loadView having run.
 */
#include "Account/AboutController.h"

#include "Common/Views/ScreenKit.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <array>

namespace veltrox {

namespace {

// The rows and what they open: the first-run guide and the company's own page.
struct Row {
    const char* title;
    const char* segue;
};
// loadView and viewDidLoad loop over m_rows and index this table with the same i, so both arrays
// must keep the same length; the order here is the order on screen.
constexpr std::array<Row, 2> kRows{
    {{"功能介绍", "featureIntroduction"}, {"官方网站", "companyIntroduction"}}};

} // namespace

std::shared_ptr<AboutController> AboutController::create() {
    return std::shared_ptr<AboutController>(new AboutController());
}

void AboutController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::rgb(242, 242, 242));
    double width = root->bounds().size.width;
    auto logo = platform::ImageView::create({(width - 80) / 2, 40, 80, 80});
    logo->setImageNamed("about_logo");
    version = platform::Label::create({0, 130, width, 24});
    version->setAccessibilityIdentifier("version");
    version->setTextAlignment(platform::TextAlignment::Center);
    root->addSubview(logo);
    root->addSubview(version);
    double y = 180;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        auto row = platform::Button::create(platform::ButtonType::Custom, {0, y, width, 44});
        row->setBackgroundColor(platform::Color::white());
        row->setTitle(kRows[i].title);
        row->setTitleColor(platform::Color::rgb(51, 51, 51));
        root->addSubview(row);
        m_rows[i] = row;
        // Rows are 44 points high, so a step of 45 leaves one point between them: they start at
        // 180 and 225.
        y += 45;
    }
    // Goes over pointers so that the loop fills the members themselves; the constant of 1 lasts
    // until viewDidLoad sets the hairline.
    for (auto* line :
         {&fun_line_topHeight, &fun_line_bottomHeight, &homePage_line_topHeight, &homePage_line_bottomHeight})
        *line = platform::LayoutConstraint::create("line", 1);
    for (auto& line :
         {fun_line_topHeight, fun_line_bottomHeight, homePage_line_topHeight, homePage_line_bottomHeight})
        root->addConstraint(line);
    setView(root);
    setTitle("关于");
}

void AboutController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    // A bundle without this key gives an empty label.
    version->setText(platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or(""));
    for (auto& line :
         {fun_line_topHeight, fun_line_bottomHeight, homePage_line_topHeight, homePage_line_bottomHeight})
        line->setConstant(ScreenKit::hairline());
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->addTarget(
            self<AboutController>(), platform::ControlEvent::TouchUpInside,
            [segue = std::string(kRows[i].segue)](AboutController& me, platform::Control& sender) {
                me.performSegueWithIdentifier_sender(segue, &sender);
            });
}

} // namespace veltrox
