#include "Account/AboutController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace veltrox {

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
    for (const char* row : {"功能介绍", "官方网站"}) {
        auto label = platform::Label::create({15, y, width - 30, 44}, row);
        root->addSubview(label);
        y += 45;
    }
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
    CentreScreenController::viewDidLoad();
    version->setText(platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or(""));
    for (auto& line :
         {fun_line_topHeight, fun_line_bottomHeight, homePage_line_topHeight, homePage_line_bottomHeight})
        line->setConstant(hairline());
}

} // namespace veltrox
