// What a full-screen pre-roll advert tells the screen that started it (main thread).
#pragma once

namespace veltrox {

class AdvertPreroll;

class AdvertPrerollDelegate {
public:
    virtual ~AdvertPrerollDelegate() = default;
    // A counted tick lowered the countdown to `playIndex`.
    virtual void advertPreroll_didCountDownTo(AdvertPreroll&, int playIndex) { (void)playIndex; }
    // A tick found the countdown at 0: the timer has stopped; the advert stays on the window until
    // the screen calls AdvertPreroll::remove().
    virtual void advertPrerollDidFinish(AdvertPreroll&) = 0;
    // The "详细了解" box was tapped and the countdown halted (AppDelegate::isPlay NO): open the
    // advert's page (AdvertPage::open with AdvertPreroll::fields()) and answer whether it opened.
    // When it did not (an address that is no web page), the advert plays on at once.
    virtual bool advertPrerollOpenPage(AdvertPreroll&) = 0;
};

} // namespace veltrox
