// The panel of share channels (WeChat friend, WeChat moments, QQ, QQ zone, microblog) with a close
// button. It shares nothing itself: each button calls its delegate's operation. scanShareChannel
// greys and disables the channels whose client app is missing; it is called once, before the
// panel shows, and nothing is ever enabled again.
#pragma once

#include "Common/Views/ShareViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <any>

namespace veltrox {

class ShareView : public platform::View {
public:
    // The "ShareView" layout, 300 by 275 points.
    static std::shared_ptr<ShareView> loadFromNib();

    void scanShareChannel();

    void doClose(const std::any& sender = {});
    void doShareWeiXin(const std::any& sender = {});
    void doSharePYQ(const std::any& sender = {});
    void doShareQQ(const std::any& sender = {});
    void doShareQQZ(const std::any& sender = {});
    void doShareWB(const std::any& sender = {});

    std::weak_ptr<ShareViewDelegate> delegate;

    std::weak_ptr<platform::Label> wxLabel, pyqLabel, qqLabel, qqzLabel;
    std::weak_ptr<platform::Button> wxBtn, pyqBtn, qqBtn, qqzBtn;
    std::weak_ptr<platform::ImageView> wxImg, pyqImg, qqImg, qqzImg;

    std::string className() const override { return "ShareView"; }

private:
    ShareView();
    // Greys one channel: caption, button and picture.
    static void disableChannel(const std::weak_ptr<platform::Label>& label,
                               const std::weak_ptr<platform::Button>& button,
                               const std::weak_ptr<platform::ImageView>& image, const std::string& greyImage);
    void forward(void (ShareViewDelegate::*operation)());
};

} // namespace veltrox
