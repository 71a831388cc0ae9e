/*
 * Shows the guide's pages in a paging scroll view and dismisses itself from a button on the last
 * one. Loading creates only the empty scroll view and the page indicator; a delayed call to initUI
 * then adds the pictures, the button and the content size. Scrolling drives the indicator, and the
 * status bar style changes as the guide comes and goes.
 */
#include "Account/IntroductionController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace veltrox {

using namespace platform;

std::shared_ptr<IntroductionController> IntroductionController::create() {
    return std::shared_ptr<IntroductionController>(new IntroductionController());
}

std::string IntroductionController::imageName(int index, int pixelHeight) {
    // Page 0 gives "introduction_img960_0" at 960 pixels and "introduction_img0" at any other
    // height.
    return (pixelHeight == 960 ? "introduction_img960_" : "introduction_img") + std::to_string(index);
}

void IntroductionController::loadView() {
    Rect bounds = Screen::main().bounds();
    auto root = View::create(bounds);
    root->setBackgroundColor(Color::white());
    myScrollView = ScrollView::create(bounds);
    myScrollView->setAccessibilityIdentifier("introductionPages");
    myScrollView->setPagingEnabled(true);
    myScrollView->setBounces(false);
    myScrollView->setShowsHorizontalScrollIndicator(false);
    root->addSubview(myScrollView);
    myPageControl = PageControl::create({0, bounds.size.height - 50, bounds.size.width, 20});
    myPageControl->setAccessibilityIdentifier("introductionDots");
    // The dots only follow the scrolling; tapping them does not turn a page.
    myPageControl->setUserInteractionEnabled(false);
    root->addSubview(myPageControl);
    setView(root);
}

void IntroductionController::viewDidLoad() {
    myScrollView->setDelegate(self<IntroductionController>());
    // Until this fires there is nothing to scroll and no button to close the guide.
    m_build = RunLoop::main().performAfter(buildDelay, self<IntroductionController>(),
                                           &IntroductionController::initUI);
}

void IntroductionController::initUI() {
    int pixelHeight = Screen::main().pixelHeight();
    Size size = myScrollView->bounds().size;
    double w = size.width;
    double h = size.height;
    for (int i = 0; i < pages; ++i) {
        auto page = ImageView::create({i * w, 0, w, h}, Image::named(imageName(i, pixelHeight)));
        page->setAccessibilityIdentifier("introduction_page" + std::to_string(i));
        myScrollView->addSubview(page);
    }
    // Covers the whole last page, and is added after the pictures so that it lies above them and
    // gets the tap. With pages 320 wide it starts at 640.
    auto close = Button::create(ButtonType::Custom, {(pages - 1) * w, 0, w, h});
    close->setAccessibilityIdentifier("introduction_close");
    close->addTarget(self<IntroductionController>(), ControlEvent::TouchUpInside,
                     &IntroductionController::doClose);
    myScrollView->addSubview(close);
    myPageControl->setNumberOfPages(pages);
    // The width makes every page reachable, 3 * 320 = 960 for example; the height of 0 leaves
    // nothing to scroll vertically.
    myScrollView->setContentSize({pages * w, 0});
}

void IntroductionController::scrollViewDidScroll(ScrollView& scrollView) {
    double w = scrollView.bounds().size.width;
    // A view without a width would make the division below meaningless.
    if (w <= 0) return;
    // Truncation counts only whole pages passed: with a width of 320, offset 319 is still page 0
    // and 320 is page 1.
    myPageControl->setCurrentPage(int(std::trunc(scrollView.contentOffset().x / w)));
}

void IntroductionController::doClose() {
    dismissViewController(true);
}

void IntroductionController::setStatusBarLight(bool light) {
    Application::shared().setStatusBarStyle(light ? StatusBarStyle::LightContent : StatusBarStyle::Default,
                                            true);
}

void IntroductionController::viewWillAppear(bool) {
    setStatusBarLight(false);
}

// Sets the light style on leaving, whatever style was in use before the guide appeared.
void IntroductionController::viewWillDisappear(bool) {
    setStatusBarLight(true);
}

} // namespace veltrox
