// The first-run guide: three full-screen pictures side by side in a paging scroll view with a page
// indicator. Only a tap on the last picture closes the guide. On a screen exactly 960 pixels high
// the "introduction_img960_%d" pictures stand in for "introduction_img%d".
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace veltrox {

class IntroductionController : public platform::ViewController, public platform::ScrollViewDelegate {
public:
    static constexpr int pages = 3;
    static constexpr double buildDelay = 0.2;

    static std::shared_ptr<IntroductionController> create();
    // The picture of page `index` on a screen `pixelHeight` pixels high.
    static std::string imageName(int index, int pixelHeight);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    IntroductionController() = default;
    void initUI();
    void doClose();
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void setStatusBarLight(bool light);

    std::shared_ptr<platform::ScrollView> myScrollView;
    std::shared_ptr<platform::PageControl> myPageControl;
    std::shared_ptr<platform::Timer> m_build;
};

} // namespace veltrox
