/*
 * Creates the black view that shows a media player's video and describes it in one line of text.
 * The view holds its player weakly, so the text has a fallback for a player that no longer exists.
 */
#include "platform/device/MediaPlayerView.h"

#include "platform/device/MediaPlayer.h"
#include "platform/foundation/Text.h"

namespace platform {

std::shared_ptr<MediaPlayerView> MediaPlayerView::create(std::weak_ptr<MediaPlayer> player, Rect frame) {
    return std::shared_ptr<MediaPlayerView>(new MediaPlayerView(std::move(player), frame));
}

MediaPlayerView::MediaPlayerView(std::weak_ptr<MediaPlayer> player, Rect frame)
    : View(frame), m_player(std::move(player)) {
    setBackgroundColor(Color::black());
}

std::string MediaPlayerView::inspectionLine() const {
    auto player = m_player.lock();
    if (!player) return "Video (no player)";
    // Playing is tested before paused, and whatever is neither reads as "stopped". A paused player
    // at 3.24 of 60 seconds ends the line with "3.2/60.0 s paused".
    const char* state = player->isPlaying()                                ? "playing"
                        : player->playbackState() == PlaybackState::Paused ? "paused"
                                                                           : "stopped";
    std::string line =
        "Video " + player->contentURL() +
        Text::format(" %.1f/%.1f s %s", player->currentPlaybackTime(), player->duration(), state);
    if (player->error()) line += " (" + player->error()->description + ")";
    return line;
}

} // namespace platform
