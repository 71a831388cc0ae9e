// The favourite star and the share panel of one piece of content, as the browser and the picture
// gallery give them. A screen owns one (create() after its view is loaded), hands it its star and
// the content's ids, and taps go to toggleFavor() and openSharePanel().
//
// Favourites: the star flips at once and the busy overlay "加载中" covers the screen until the
// server answers; a tap meanwhile is ignored. A confirmed change is written to the local favourites table
// even when the screen has gone, but only while an account is logged on (the table is filed by account: with
// none there is no one to keep a row for). The screen then toasts "收藏成功" / "已取消收藏"; a failure toasts
// the server's reason and flips the star back.
//
// Sharing: the panel of channels over a dimmed screen; a tap outside it closes it. A channel shares
// the content's text, picture (the app's "shareImg" when the content has none yet), and for all but
// the microblog its title and link as a card; the microblog gets the link in its text. Each share
// counts the statistics "share" (the content id) and "shareClient" (the channel), then closes.
//
//     m_actions = FavorAndShare::create(view());
//     m_actions->toggleFavor(favorBtn, *favorInfo);                      // the star's tap
//     m_actions->setShareContent({title, text, url, picture}, pk_id);   // once they are known
//     m_actions->openSharePanel();                                       // the share button's tap
//
// NOTE: the panel is the screen's top view while it shows; the screen's own buttons stay under it.
#pragma once

#include "Common/Views/BusyOverlay.h"
#include "Common/Views/ShareViewDelegate.h"
#include "Model/FavorInfo.h"

#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrox {

class FavorAndShare : public ShareViewDelegate, public std::enable_shared_from_this<FavorAndShare> {
public:
    struct Content {
        std::string title, text, url, picture;
    };

    // Covers `screen` (the screen's view) with the overlays; holds it weakly.
    static std::shared_ptr<FavorAndShare> create(const std::shared_ptr<platform::View>& screen);

    // Whether the local table holds `contentId` for the logged-on account.
    static bool isFavoured(const std::string& contentId);
    // Adds `info` to the favourites when `star` is not selected, removes it when it is.
    void toggleFavor(const std::shared_ptr<platform::Button>& star, const FavorInfo& info);

    // What a share sends, and the content id its statistics count; the picture starts loading.
    void setShareContent(Content content, std::string contentId);
    const Content& shareContent() const { return m_content; }
    // Shows the panel; nothing when it already shows. The screen decides whether there is anything
    // to share.
    void openSharePanel();
    // Called as the panel opens (true) and closes (false).
    std::function<void(bool open)> panelChanged;

    // ShareViewDelegate: the panel's buttons.
    void doClose() override;
    void doShareWeiXin() override;
    void doSharePYQ() override;
    void doShareQQ() override;
    void doShareQQZ() override;
    void doShareWB() override;

private:
    explicit FavorAndShare(const std::shared_ptr<platform::View>& screen);
    void favorDidFinish(bool added);
    void favorDidFail(const std::weak_ptr<platform::Button>& star, bool added, const platform::Error& error);
    void share(const std::string& platformName, const std::string& client);

    std::weak_ptr<platform::View> m_screen;
    BusyOverlay m_busy;
    Content m_content;
    std::string m_contentId;
    std::shared_ptr<platform::ImageView> m_picture; // never on screen: the share's picture
    std::shared_ptr<platform::View> m_layer;
    bool m_favorPending = false; // a change of the star is on its way to the server
};

} // namespace veltrox
