// The Wi-Fi tab's session as a value: what the tab is doing with the user's free time, and what it
// must do next, without a view, a timer or a request. The tab (WiFiController) turns each outside
// happening into an Event, hands it over with the facts of the moment (World), and carries out the
// Effects it gets back, in their order; tests drive it by a table of (state, event) -> (state,
// effects).
//
// Phases: Idle -> PreRoll (the log-on advert) -> Connecting (portal log-on, grant "0" or "2") ->
// Online (counting down) -> Extendable (1 <= t <= 300, the extend button armed) -> Extending (the
// extension advert and grant "1", the countdown halted) -> Online ...; the Wi-Fi button while on
// -> Stopping (two seconds) -> Idle; t reaching 0 -> Idle. Beside the phases: whether the ring and
// the ripples turn, and the no-hotspot look with its debounce of five ticks. A toast that falls in
// the background (a grant that failed or timed out meanwhile) is held and shown on the return, the
// last one held.
//
// Guarantees: handle() changes the state before it returns the effects, so an effect carried out
// that leads straight to the next event (a request that fails at once) meets the new state. Every
// event is accepted in every phase; one that means nothing there returns no effects.
//
//     auto effects = m_session.handle(WiFiTabSession::Event::tick(), world());
//     for (const auto& effect : effects) perform(effect);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class WiFiTabSession {
public:
    enum class Phase { Idle, PreRoll, Connecting, Online, Extendable, Extending, Stopping };

    struct State {
        Phase phase = Phase::Idle;
        int32_t remaining = 0;         // seconds left of the grant ("t"); 0 when none is counted
        bool ringTurning = false;      // the ring around the button turns (tab on and shown)
        bool connectingRipple = false; // the ripple of a log-on under way
        bool closingRipple = false;    // the ripple of a switch-off under way
        bool away = false;             // the no-hotspot look is up
        int32_t debounceTicks = 0;     // ticks left before a loss of the hotspot shows
        bool inBackground = false;     // between Background and Foreground
        std::string heldMessage = {};  // a toast of the background, shown on the return
    };

    // The facts of the moment that decide an event, read by the tab as it hands the event over.
    struct World {
        bool onHotspot = true;      // on the operator's hotspot (SSID and gateway probe)
        bool startUnderWay = false; // a pre-roll plays, the portal log-on runs or a grant is on its way
        bool canRemind = true;      // the extension pop-up has not been shown for this grant
        bool knowsNas = true;       // the portal gave a NAS address
    };

    struct Event {
        enum class Kind {
            ButtonTapped,        // the Wi-Fi button
            PreRollEnded,        // the log-on advert is over
            PortalFailed,        // `text`: the portal log-on failed, and why
            GrantAsked,          // `type`: "0"/"2" after the portal, "1" near the end of the extension advert
            GrantReceived,       // `type`, `seconds` granted
            GrantFailed,         // `type`, `text` the failure's description
            Tick,                // `seconds` of the countdown passed (1 on a running phone)
            ExtendTapped,        // the extend button
            PopupContinueTapped, // the extension pop-up's continue
            SwitchOffEnded,      // two seconds after the switch-off
            Background,
            Foreground,     // `resumed` the stored grant seen now (none without one), `hadBackTime`
            Appeared,       // the tab is about to show
            Disappeared,    // the tab is about to go
            HotspotChanged, // the probe's news; World::onHotspot says which way
            DebounceTick,   // one second of the debounce after a loss of the hotspot
        };
        struct Resumed {
            int32_t remaining = 0;
            int64_t credit = 0;
        };

        Kind kind = Kind::Tick;
        std::string type;
        int64_t seconds = 0;
        std::string text;
        std::optional<Resumed> resumed;
        bool hadBackTime = false;

        static Event of(Kind kind) {
            Event event;
            event.kind = kind;
            return event;
        }
        static Event tick(int64_t seconds = 1) {
            auto event = of(Kind::Tick);
            event.seconds = seconds;
            return event;
        }
        static Event grantAsked(std::string type) {
            auto event = of(Kind::GrantAsked);
            event.type = std::move(type);
            return event;
        }
        static Event grantReceived(std::string type, int64_t seconds) {
            auto event = of(Kind::GrantReceived);
            event.type = std::move(type);
            event.seconds = seconds;
            return event;
        }
        static Event grantFailed(std::string type, std::string text) {
            auto event = of(Kind::GrantFailed);
            event.type = std::move(type);
            event.text = std::move(text);
            return event;
        }
        static Event foreground(std::optional<Resumed> resumed, bool hadBackTime) {
            auto event = of(Kind::Foreground);
            event.resumed = resumed;
            event.hadBackTime = hadBackTime;
            return event;
        }
    };

    struct Effect {
        enum class Kind {
            StartCountdown, // (re)starts the one-second countdown
            StopCountdown,
            StoreBackTime,  // `number`: the seconds left, for a return from the background
            CountSecond,    // `number` seconds online for today's record (with an account), its minutes shown
            CreditToday,    // `number` seconds spent away, added to today's record and shown
            ShowIdle,       // the idle look: button at rest, key text, clock group hidden, "0"
            DimKey,         // the key text in grey, after a switch-off or an expired grant
            ResetToIdle,    // after a failed start: button armed, ring hidden, "0", key text
            ShowStarting,   // the button disabled while the log-on advert plays
            ShowConnecting, // the key text "轨道免费网络连接中", button selected
            ShowClosing,    // the button and key text of a switch-off, "0"
            ShowOnline,     // the green look, ring shown, extend button shown but disarmed
            ShowGranted,    // the parts every granted look shows (clock group, tip, extend disarmed)
            ShowClockAtRest, // after an extension: the clock off and still
            ShowExtendable,  // "您可以马上续时", the extend button armed, the clock lit
            ArmExtension,    // the extend button armed (an extension that did not happen)
            DisarmExtension,
            ShakeClock,
            ShowTip,      // `text` under the button
            ShowTimeLeft, // the minutes of `remaining`
            HideRing,
            StartRing,
            StartConnectingRipple,
            ResetConnectingRipple,
            StartClosingRipple,
            Toast, // `text`
            StartPreRoll,
            StartExtensionPreRoll,
            ConnectPortal,
            SendGrant,            // `text` the type to send
            SelectRememberedTab,  // the tab the user was on when the extension began
            RememberTabShowFirst, // remembers the shown tab and shows this one
            ScheduleSwitchOff,    // the stop request in one second, SwitchOffEnded in two
            OfferExtension,       // builds the extension pop-up, not yet shown
            ShowPopup,            // shows the pop-up built last
            ClosePopup,
            CloseReconnectNotice,
            CloseDisconnectNotice,
            ShowReconnectNotice,
            ShowDisconnectNotice,
            ShowHotspotStrip, // on the hotspot: the no-hotspot panel hidden, the strip by `remaining`
            ShowStatusStrip,  // as the tab appears: the status strip by hotspot and `remaining`
            ShowNoHotspot,    // the no-hotspot panel and plain strip
            StartDebounce,
            StopDebounce,
        };
        Kind kind = Kind::StartCountdown;
        std::string text = {};
        int64_t number = 0;
        bool operator==(const Effect&) const = default;
    };
    using Effects = std::vector<Effect>;

    static constexpr int32_t kExtensionWindow = 300; // the last seconds in which an extension is offered
    static constexpr int32_t kDebounceTicks = 5;
    static constexpr const char* kDisconnected = "轨道免费WiFi已断开连接。";
    static constexpr const char* kCanExtend = "您可以马上续时";

    WiFiTabSession() = default;
    explicit WiFiTabSession(State state) : m_state(state) {}

    const State& state() const { return m_state; }
    // The tab is on: the Wi-Fi button switches off.
    bool isOn() const;

    [[nodiscard]] Effects handle(const Event& event, const World& world);

    // The tip under the button while more than the extension window is left.
    static std::string tipUntilExtension(int64_t remaining);
    static const char* name(Phase phase);

private:
    void tapped(const World& world, Effects& out);
    void grantAsked(const Event& event, const World& world, Effects& out);
    void grantReceived(const Event& event, Effects& out);
    void tick(const Event& event, const World& world, Effects& out);
    void extend(const World& world, bool fromPopup, Effects& out);
    void foreground(const Event& event, const World& world, Effects& out);
    void hotspotChanged(const World& world, Effects& out);
    void debounceTick(Effects& out);
    void returnToIdle(Effects& out);
    void goIdle(Effects& out);
    // A toast now, or on the return from the background.
    void toast(Effects& out, std::string text);

    State m_state;
};

} // namespace veltrox
