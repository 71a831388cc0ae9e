// The about page: the app's short version string and two rows separated by hairlines, opening the
// feature introduction (the first-run guide) and the company introduction.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/ui/Forward.h"

#include <array>

namespace veltrox {

class AboutController : public PushedScreen {
public:
    static std::shared_ptr<AboutController> create();

protected:
    AboutController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::Label> version;
    std::shared_ptr<platform::LayoutConstraint> fun_line_topHeight, fun_line_bottomHeight;
    std::shared_ptr<platform::LayoutConstraint> homePage_line_topHeight, homePage_line_bottomHeight;
    std::array<std::shared_ptr<platform::Button>, 2> m_rows;
};

} // namespace veltrox
