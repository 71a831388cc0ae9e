// The about page: the app's short version string and two rows separated by hairlines.
#pragma once

#include "Account/CentreScreenController.h"
#include "platform/ui/Forward.h"

namespace veltrox {

class AboutController : public CentreScreenController {
public:
    static std::shared_ptr<AboutController> create();

    std::shared_ptr<platform::Label> version;
    std::shared_ptr<platform::LayoutConstraint> fun_line_topHeight, fun_line_bottomHeight;
    std::shared_ptr<platform::LayoutConstraint> homePage_line_topHeight, homePage_line_bottomHeight;

protected:
    AboutController() = default;
    void loadView() override;
    void viewDidLoad() override;
};

} // namespace veltrox
