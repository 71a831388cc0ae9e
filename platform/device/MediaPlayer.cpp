/*
 * Simulates playback with clock arithmetic and a one-shot timer. The constructor looks its URL up
 * once and settles on a duration or an error, so the simulated media must be set up before the
 * player is created. play() notes the loop time and schedules finish() for the time left, and
 * pause() folds the elapsed time back into m_position. Reaching the end and failing to play are
 * reported through the same notification, told apart by "reason".
 */
#include "platform/device/MediaPlayer.h"

#include "platform/device/MediaPlayerView.h"

#include "platform/device/SharedKit.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <map>
#include <variant>

namespace platform {

namespace {

// What the simulated side put behind the URLs: a duration or an error text.
struct MediaLibrary {
    std::map<std::string, std::variant<TimeInterval, std::string>> media;
    std::optional<TimeInterval> defaultDuration;

    static MediaLibrary& shared() { return sharedKit<MediaLibrary>(); }
    void resetForTesting() {
        media.clear();
        defaultDuration.reset();
    }
};

} // namespace

std::shared_ptr<MediaPlayer> MediaPlayer::create(std::string contentURL) {
    return std::shared_ptr<MediaPlayer>(new MediaPlayer(std::move(contentURL)));
}

MediaPlayer::MediaPlayer(std::string contentURL) : m_url(std::move(contentURL)) {
    auto& library = MediaLibrary::shared();
    auto found = library.media.find(m_url);
    // A named URL wins over the default, so one marked unplayable stays so even when a default
    // duration is set.
    if (found != library.media.end()) {
        if (auto* seconds = std::get_if<TimeInterval>(&found->second))
            m_duration = *seconds;
        else
            m_error = Error{kErrorDomain, 1, std::get<std::string>(found->second)};
    } else if (library.defaultDuration) {
        m_duration = *library.defaultDuration;
    } else {
        m_error = Error{kErrorDomain, 1, "MediaPlayer: cannot open " + m_url};
    }
}

MediaPlayer::~MediaPlayer() {
    if (m_endTimer) m_endTimer->invalidate();
}

std::shared_ptr<MediaPlayerView> MediaPlayer::view() {
    // The player owns the view, so the view is given only a weak reference; a strong one would
    // keep both alive.
    if (!m_view) m_view = MediaPlayerView::create(weak_from_this());
    return m_view;
}

TimeInterval MediaPlayer::currentPlaybackTime() const {
    if (m_state != PlaybackState::Playing) return m_position;
    // For a 15-second video resumed at position 6 when the clock reads 100, clock 104 gives 10.
    // Clock 112 would give 18 and is capped at 15, which matters if the end timer has not run yet.
    return std::min(m_duration, m_position + (RunLoop::main().now() - m_startedAt));
}

void MediaPlayer::play() {
    if (m_state == PlaybackState::Playing) return;
    if (m_error) {
        // The state stays as it was, so each play() on unplayable media posts the error again. The
        // weak capture keeps a discarded player silent.
        RunLoop::main().post([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self) return;
            NotificationCenter::defaultCenter().post(
                kPlaybackDidFinishNotification, self,
                {{"reason", "error"}, {"error", self->m_error->description}});
        });
        return;
    }
    // finish() leaves the position at the duration, so playing after the end rewinds here.
    if (m_position >= m_duration) m_position = 0;
    m_state = PlaybackState::Playing;
    m_startedAt = RunLoop::main().now();
    m_endTimer = Timer::scheduled(
        m_duration - m_position, Repeats::No, weak_from_this(), [this](Timer&) { finish(); },
        RunLoopMode::Common);
}

void MediaPlayer::pause() {
    if (m_state != PlaybackState::Playing) return;
    // Read before the state changes: once not Playing, currentPlaybackTime() returns the old
    // m_position and the elapsed time would be lost.
    m_position = currentPlaybackTime();
    m_state = PlaybackState::Paused;
    // Not null here: play() sets the timer along with Playing, and whatever leaves that state
    // clears it.
    m_endTimer->invalidate();
    m_endTimer.reset();
}

void MediaPlayer::stop() {
    if (m_endTimer) m_endTimer->invalidate();
    m_endTimer.reset();
    m_state = PlaybackState::Stopped;
    m_position = 0;
}

void MediaPlayer::finish() {
    auto protector = shared_from_this(); // an observer may drop the last reference
    m_endTimer.reset();
    // State and position are settled before the notification, so an observer may call play() at
    // once and start from the beginning.
    m_state = PlaybackState::Stopped;
    m_position = m_duration;
    NotificationCenter::defaultCenter().post(kPlaybackDidFinishNotification, protector,
                                             {{"reason", "ended"}});
}

void SimulatedMedia::setDuration(const std::string& url, TimeInterval seconds) {
    MediaLibrary::shared().media[url] = std::max(0.0, seconds);
}

void SimulatedMedia::setUnplayable(const std::string& url, const std::string& description) {
    MediaLibrary::shared().media[url] = description;
}

void SimulatedMedia::setDefaultDuration(std::optional<TimeInterval> seconds) {
    MediaLibrary::shared().defaultDuration = seconds;
}

void SimulatedMedia::resetForTesting() {
    MediaLibrary::shared().resetForTesting();
}

} // namespace platform
