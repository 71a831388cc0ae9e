// The player of advert videos: play, pause, stop, duration, position, its view, and a notification
// when a video has played to its end (or could not be played).
//
// Playback time is the main run loop's clock: under a ManualClock a 15-second video finishes when
// the test advances the loop by 15 seconds. The finish notification is posted on the main thread
// with the player as its object and userInfo {"reason": "ended"} or {"reason": "error", "error":
// the description}. stop() ends playback without a notification (the caller knows). A discarded
// player posts nothing. There is no real decoder: what lies behind a URL (its duration, or that
// it cannot be played) is chosen by the simulated side, SimulatedMedia. Main thread.
//
//     m_movie = MediaPlayer::create(videoURL);
//     NotificationCenter::defaultCenter().addObserver(weak_from_this(),
//         MediaPlayer::kPlaybackDidFinishNotification, [this](const Notification&) { advertEnded(); });
//     m_movie->play();
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class MediaPlayerView;
class Timer;

enum class PlaybackState { Stopped, Playing, Paused };

class MediaPlayer : public std::enable_shared_from_this<MediaPlayer> {
public:
    static constexpr const char* kPlaybackDidFinishNotification = "MediaPlayerPlaybackDidFinishNotification";
    static constexpr const char* kErrorDomain = "MediaPlayer";

    static std::shared_ptr<MediaPlayer> create(std::string contentURL);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    const std::string& contentURL() const { return m_url; }
    // Seconds; 0 when the media cannot be played.
    TimeInterval duration() const { return m_duration; }
    // Why the media cannot be played, if it cannot.
    const std::optional<Error>& error() const { return m_error; }

    // Starts or resumes playback; after the end (or a stop) it starts from the beginning. Playing
    // media that cannot be played posts the finish notification with the error.
    void play();
    // Keeps the position. Does nothing unless playing.
    void pause();
    // Back to the beginning, without a notification.
    void stop();

    // Where the video shows, made on first use (black, without controls); owned by the player.
    std::shared_ptr<MediaPlayerView> view();

    PlaybackState playbackState() const { return m_state; }
    bool isPlaying() const { return m_state == PlaybackState::Playing; }
    TimeInterval currentPlaybackTime() const;

private:
    explicit MediaPlayer(std::string contentURL);
    void finish();

    std::string m_url;
    TimeInterval m_duration = 0;
    std::optional<Error> m_error;
    PlaybackState m_state = PlaybackState::Stopped;
    TimeInterval m_position = 0;  // at m_startedAt while playing
    TimeInterval m_startedAt = 0; // loop clock
    std::shared_ptr<Timer> m_endTimer;
    std::shared_ptr<MediaPlayerView> m_view;
};

// The simulated side: what the media behind each URL is.
class SimulatedMedia {
public:
    // `url` holds a video of `seconds`.
    static void setDuration(const std::string& url, TimeInterval seconds);
    // `url` holds nothing playable; players report `description`.
    static void setUnplayable(const std::string& url, const std::string& description);
    // The duration of URLs not named above; by default none, so they cannot be played.
    static void setDefaultDuration(std::optional<TimeInterval> seconds);
    // Forgets every URL and the default.
    static void resetForTesting();
};

} // namespace platform
