// The view of a MediaPlayer: where the video is shown, without playback controls. The player
// owns it (MediaPlayer::view()); the view refers back to its player weakly. The screen printout
// shows it as "Video <url> <position>/<duration> s" with the player's state.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class MediaPlayer;

class MediaPlayerView : public View {
public:
    static std::shared_ptr<MediaPlayerView> create(std::weak_ptr<MediaPlayer> player, Rect frame = {});

    std::shared_ptr<MediaPlayer> player() const { return m_player.lock(); }

    std::string inspectionLine() const override;
    std::string className() const override { return "MediaPlayerView"; }

private:
    MediaPlayerView(std::weak_ptr<MediaPlayer> player, Rect frame);
    std::weak_ptr<MediaPlayer> m_player;
};

} // namespace platform
