#include "Common/Views/ShareView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

namespace {

const platform::Color kDisabledText{0.8, 0.8, 0.8, 1};

struct Channel {
    const char* caption;
    const char* image;
    const char* id; // accessibility id of the button
    void (ShareView::*action)(const std::any&);
};

const Channel kChannels[] = {
    {"微信好友", "share_weixin", "shareWeiXin", &ShareView::doShareWeiXin},
    {"朋友圈", "share_pyq", "sharePYQ", &ShareView::doSharePYQ},
    {"QQ好友", "share_qq", "shareQQ", &ShareView::doShareQQ},
    {"QQ空间", "share_qqzeon", "shareQQZ", &ShareView::doShareQQZ},
    {"新浪微博", "share_wb", "shareWB", &ShareView::doShareWB},
};

} // namespace

ShareView::ShareView() : platform::View({0, 0, 300, 275}) {}

std::shared_ptr<ShareView> ShareView::loadFromNib() {
    auto panel = std::shared_ptr<ShareView>(new ShareView());
    panel->setBackgroundColor(platform::Color::white());
    panel->setCornerRadius(6);

    auto title = platform::Label::create({0, 10, 300, 30}, "分享到");
    title->setTextAlignment(platform::TextAlignment::Center);
    panel->addSubview(title);

    std::vector<std::shared_ptr<platform::Label>> labels;
    std::vector<std::shared_ptr<platform::Button>> buttons;
    std::vector<std::shared_ptr<platform::ImageView>> images;
    for (size_t i = 0; i < std::size(kChannels); ++i) {
        const Channel& channel = kChannels[i];
        const double x = 15 + double(i % 3) * 95;
        const double y = 50 + double(i / 3) * 95;
        auto image = platform::ImageView::create({x + 17.5, y, 50, 50});
        image->setImageNamed(channel.image);
        image->setAccessibilityIdentifier(std::string(channel.id) + "Img");
        panel->addSubview(image);
        auto label = platform::Label::create({x, y + 55, 85, 20}, channel.caption);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setFont(platform::Font::systemFont(13));
        label->setTextColor(platform::Color::rgb(51, 51, 51));
        panel->addSubview(label);
        auto button = platform::Button::create(platform::ButtonType::Custom, {x, y, 85, 75});
        button->setAccessibilityIdentifier(channel.id);
        button->addTarget(
            panel, platform::ControlEvent::TouchUpInside,
            [action = channel.action](ShareView& me, platform::Control& sender) { (me.*action)(&sender); });
        panel->addSubview(button);
        labels.push_back(label);
        buttons.push_back(button);
        images.push_back(image);
    }
    panel->wxLabel = labels[0], panel->wxBtn = buttons[0], panel->wxImg = images[0];
    panel->pyqLabel = labels[1], panel->pyqBtn = buttons[1], panel->pyqImg = images[1];
    panel->qqLabel = labels[2], panel->qqBtn = buttons[2], panel->qqImg = images[2];
    panel->qqzLabel = labels[3], panel->qqzBtn = buttons[3], panel->qqzImg = images[3];

    auto close = platform::Button::create(platform::ButtonType::Custom, {0, 235, 300, 40});
    close->setTitle("取消");
    close->setTitleColor(platform::Color::rgb(102, 102, 102));
    close->addTarget(panel, platform::ControlEvent::TouchUpInside,
                     [](ShareView& me, platform::Control& sender) { me.doClose(&sender); });
    panel->addSubview(close);
    return panel;
}

void ShareView::disableChannel(const std::weak_ptr<platform::Label>& label,
                               const std::weak_ptr<platform::Button>& button,
                               const std::weak_ptr<platform::ImageView>& image,
                               const std::string& greyImage) {
    if (auto l = label.lock()) l->setTextColor(kDisabledText);
    if (auto b = button.lock()) b->setEnabled(false);
    if (auto i = image.lock()) i->setImageNamed(greyImage);
}

void ShareView::scanShareChannel() {
    const auto& app = platform::Application::shared();
    if (!app.canOpenURL("mqq://")) {
        disableChannel(qqLabel, qqBtn, qqImg, "share_noqq");
        disableChannel(qqzLabel, qqzBtn, qqzImg, "share_noqqzeon");
    }
    if (!app.canOpenURL("weixin://")) {
        disableChannel(wxLabel, wxBtn, wxImg, "share_noweixin");
        disableChannel(pyqLabel, pyqBtn, pyqImg, "share_nopyq");
    }
}

void ShareView::forward(void (ShareViewDelegate::*operation)()) {
    if (auto d = delegate.lock()) ((*d).*operation)();
}

void ShareView::doClose(const std::any&) {
    forward(&ShareViewDelegate::doClose);
}
void ShareView::doShareWeiXin(const std::any&) {
    forward(&ShareViewDelegate::doShareWeiXin);
}
void ShareView::doSharePYQ(const std::any&) {
    forward(&ShareViewDelegate::doSharePYQ);
}
void ShareView::doShareQQ(const std::any&) {
    forward(&ShareViewDelegate::doShareQQ);
}
void ShareView::doShareQQZ(const std::any&) {
    forward(&ShareViewDelegate::doShareQQZ);
}
void ShareView::doShareWB(const std::any&) {
    forward(&ShareViewDelegate::doShareWB);
}

} // namespace veltrox
