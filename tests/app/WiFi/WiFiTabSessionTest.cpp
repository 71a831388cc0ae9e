/*
 * Checks the Wi-Fi tab's session as a plain state machine: an event and a world go into handle(),
 * a new state and a list of effects come out, with no app, screen or clock involved. Most tests
 * are tables of independent rows run by check(), which starts a fresh session from each row's
 * state. States are compared through the text of summary(), effects as whole lists built with the
 * short helpers below. The last test instead keeps one session through a chain of events, to show
 * that the phases fit together.
 */
#include "WiFi/WiFiTabSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using Session = WiFiTabSession;
using Phase = Session::Phase;
using State = Session::State;
using World = Session::World;
using Event = Session::Event;
using Kind = Event::Kind;

using Effect = Session::Effect;
using Effects = Session::Effects;
using K = Effect::Kind;

const char* const kBusy = "服务器繁忙，请稍后再试!";

// Leaves the text and number at their defaults. As effects are compared whole, a stray text or
// number on an effect expected through E fails the row too.
Effect E(K kind) {
    return {.kind = kind};
}
Effect Text(K kind, std::string text) {
    return {.kind = kind, .text = std::move(text)};
}
Effect Number(K kind, int64_t number) {
    return {.kind = kind, .number = number};
}
Effect Tip(std::string text) {
    return Text(K::ShowTip, std::move(text));
}
Effect Toast(std::string text) {
    return Text(K::Toast, std::move(text));
}
// Takes the wording from the session's own constant, so only the moment of the toast is tested
// here, not its text.
const Effect kGone = Toast(Session::kDisconnected);

// "online t=1800 ring": the phase, the seconds left and the flags that are set.
std::string summary(const State& state) {
    // Phase and seconds are always written; the rest appears only when set. An exact match
    // therefore also proves that the flags left out are clear: "idle t=0" says that no ring,
    // ripple, debounce or held message remains.
    std::string text = std::string(Session::name(state.phase)) + " t=" + std::to_string(state.remaining);
    if (state.ringTurning) text += " ring";
    if (state.connectingRipple) text += " connecting-ripple";
    if (state.closingRipple) text += " closing-ripple";
    if (state.away) text += " away";
    // A debounce that has run down to 0 looks the same here as one that never started; the effects
    // tell the two apart.
    if (state.debounceTicks) text += " debounce=" + std::to_string(state.debounceTicks);
    if (state.inBackground) text += " background";
    if (!state.heldMessage.empty()) text += " held=" + state.heldMessage;
    return text;
}

// Covers the common starting states; rows that need a ripple, `away` or the background set those
// fields themselves.
State at(Phase phase, int32_t remaining = 0, bool ring = false) {
    return {.phase = phase, .remaining = remaining, .ringTurning = ring};
}

// The default world is on the hotspot, with no log-on under way, a known NAS address and the
// reminder still allowed. Each world below departs from it in one field, so kUnderWay, kNoNas and
// kReminded are on the hotspot as well.
const World kOnHotspot{};
const World kOffHotspot{.onHotspot = false};
const World kUnderWay{.startUnderWay = true};
const World kNoNas{.knowsNas = false};
const World kReminded{.canRemind = false};

// One row: handling `event` in `world` from the state `before` must leave the summary `after` and
// give exactly `effects`, in that order. An empty list means that the event must do nothing
// outside the session.
struct Case {
    const char* name;
    State before;
    World world;
    Event event;
    std::string after;
    Effects effects;
};

void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row, so rows can be added, removed or reordered without touching
        // one another.
        Session session(c.before);
        const auto effects = session.handle(c.event, c.world);
        // EXPECT rather than ASSERT: a row that fails still has its effects compared, and the rows
        // after it still run. The trace above names the row in the message.
        EXPECT_EQ(summary(session.state()), c.after);
        EXPECT_EQ(effects, c.effects);
    }
}

// The same tap means "start" or "stop" depending on the phase. An extension advert under way
// doesn't block the stop, whereas a log-on under way blocks a new start, and away from the hotspot
// the tap does nothing in either direction. Stopping drops the remaining seconds to 0 at once, but
// the phase turns idle only with SwitchOffEnded, which is why the row for it starts from Stopping
// with the closing ripple still set.
TEST(WiFiTabSession, TheButtonStartsALogOnOrSwitchesOff) {
    const Event tap = Event::of(Kind::ButtonTapped);
    check({
        {"idle on the hotspot",
         at(Phase::Idle),
         kOnHotspot,
         tap,
         "pre-roll t=0",
         {E(K::ShowStarting), E(K::StartPreRoll)}},
        {"idle away from the hotspot", at(Phase::Idle), kOffHotspot, tap, "idle t=0", {}},
        {"a log-on already under way", at(Phase::Idle), kUnderWay, tap, "idle t=0", {}},
        {"online",
         at(Phase::Online, 1000, true),
         kOnHotspot,
         tap,
         "stopping t=0 closing-ripple",
         {E(K::StartClosingRipple), E(K::StopCountdown), E(K::ShowClosing), E(K::ScheduleSwitchOff)}},
        {"during the extension advert",
         at(Phase::Extending, 3, true),
         kUnderWay,
         tap,
         "stopping t=0 closing-ripple",
         {E(K::StartClosingRipple), E(K::StopCountdown), E(K::ShowClosing), E(K::ScheduleSwitchOff)}},
        {"online, away from the hotspot",
         at(Phase::Online, 1000, true),
         kOffHotspot,
         tap,
         "online t=1000 ring",
         {}},
        {"switch-off ended",
         {.phase = Phase::Stopping, .closingRipple = true},
         kOnHotspot,
         Event::of(Kind::SwitchOffEnded),
         "idle t=0",
         {E(K::CloseReconnectNotice), kGone, E(K::ShowIdle), E(K::DimKey)}},
    });
}

// Follows a log-on from the end of its advert to the grant, and the ways it can fail. The grant
// type decides where a failure leads: a failed "0" resets to idle, while a failed "1" returns to
// extendable with its seconds kept and the countdown started again, since the earlier grant still
// has time left. Away from the hotspot the outcome is the same, but no SendGrant is given. Without
// a NAS address "0" goes out as "2"; "1" is sent unchanged.
TEST(WiFiTabSession, ConnectingAndTheGrant) {
    const State connecting{.phase = Phase::Connecting, .connectingRipple = true};
    // The tail shared by the 1800 s grants, whether first or extension. The tip counts the minutes
    // until the 300 s window opens: (1800 - 300) / 60 = 25. The row beyond 32 bits needs its own
    // list because its minutes differ: 2^40 is capped at 2147483647 s, and (2147483647 - 300) / 60
    // rounds up to 35791390.
    const Effects granted = {E(K::ShowGranted), Tip("WiFi已成功连接，25分钟后可续时"), E(K::ShowTimeLeft),
                             E(K::StartCountdown)};
    // Puts the effects peculiar to a row in front of the shared tail. `first` is taken by value,
    // so the append works on a copy and `granted` stays usable for the next row.
    auto with = [](Effects first, const Effects& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    check({
        {"the log-on advert ends",
         at(Phase::PreRoll),
         kOnHotspot,
         Event::of(Kind::PreRollEnded),
         "connecting t=0 connecting-ripple",
         {E(K::ShowConnecting), E(K::StartConnectingRipple), E(K::ConnectPortal)}},
        {"the portal fails",
         connecting,
         kOnHotspot,
         Event::of(Kind::PortalFailed),
         "idle t=0",
         {E(K::StopCountdown), E(K::ResetToIdle)}},
        {"grant 0 asked",
         connecting,
         kOnHotspot,
         Event::grantAsked("0"),
         "connecting t=0 connecting-ripple",
         {E(K::SelectRememberedTab), Text(K::SendGrant, "0")}},
        {"grant 0 asked without a NAS address",
         connecting,
         kNoNas,
         Event::grantAsked("0"),
         "connecting t=0 connecting-ripple",
         {E(K::SelectRememberedTab), Text(K::SendGrant, "2")}},
        {"grant 1 asked without a NAS address",
         at(Phase::Extending, 2, true),
         kNoNas,
         Event::grantAsked("1"),
         "extending t=2 ring",
         {E(K::SelectRememberedTab), Text(K::SendGrant, "1")}},
        {"grant 0 asked away from the hotspot",
         connecting,
         kOffHotspot,
         Event::grantAsked("0"),
         "idle t=0",
         {E(K::SelectRememberedTab), E(K::StopCountdown), E(K::ResetToIdle)}},
        {"grant 1 asked away from the hotspot",
         at(Phase::Extending, 5, true),
         kOffHotspot,
         Event::grantAsked("1"),
         "extendable t=5 ring",
         {E(K::SelectRememberedTab), E(K::ArmExtension), E(K::StartCountdown)}},
        {"grant 2 received", connecting, kOnHotspot, Event::grantReceived("2", 1800), "online t=1800 ring",
         with({E(K::ResetConnectingRipple), E(K::ShowOnline), E(K::StartRing)}, granted)},
        {"grant 1 received", at(Phase::Extending, 1, true), kOnHotspot, Event::grantReceived("1", 1800),
         "online t=1800 ring", with({E(K::ShowClockAtRest)}, granted)},
        {"a grant beyond 32 bits",
         connecting,
         kOnHotspot,
         Event::grantReceived("0", 1LL << 40),
         "online t=2147483647 ring",
         {E(K::ResetConnectingRipple), E(K::ShowOnline), E(K::StartRing), E(K::ShowGranted),
          Tip("WiFi已成功连接，35791390分钟后可续时"), E(K::ShowTimeLeft), E(K::StartCountdown)}},
        {"grant 1 fails",
         at(Phase::Extending, 1, true),
         kOnHotspot,
         Event::grantFailed("1", kBusy),
         "extendable t=1 ring",
         {E(K::ArmExtension), E(K::StartCountdown), Toast(kBusy)}},
        {"grant 0 fails",
         connecting,
         kOnHotspot,
         Event::grantFailed("0", kBusy),
         "idle t=0",
         {E(K::StopCountdown), E(K::ResetToIdle), Toast(kBusy)}},
    });
}

// The extension window opens at 300 s: a tick from 301 to 300 turns online into extendable. The
// tip rounds the minutes up, so 1799 s left still reads 25 and 301 s reads 1. The offer and the
// pop-up belong to the tick that crosses the border, not to being below it: 301 to 300 and 1800 to
// 200 give them, 200 to 199 doesn't. Away from the hotspot neither comes, and once the reminder is
// used up only the pop-up is dropped.
TEST(WiFiTabSession, TheCountdownAroundTheExtensionWindowAndTheEnd) {
    // A tick of `seconds` counts them online, 1 on a running phone.
    auto then = [&](Effects first, int left, int seconds = 1) {
        // Ends the list of each row that has time left. `left` is what remains after the tick and
        // `seconds` what the tick took off, so a sleep of 1600 s from 1800 gives CountSecond 1600
        // and StoreBackTime 200. The rows that reach zero don't use it: they close the notices and
        // stop the countdown instead, with nothing counted or stored.
        first.push_back(E(K::ShowTimeLeft));
        first.push_back(Number(K::CountSecond, seconds));
        first.push_back(Number(K::StoreBackTime, left));
        return first;
    };
    check({
        {"far from the window", at(Phase::Online, 1800, true), kOnHotspot, Event::tick(),
         "online t=1799 ring", then({Tip("WiFi已成功连接，25分钟后可续时")}, 1799)},
        {"the last second before the window", at(Phase::Online, 302, true), kOnHotspot, Event::tick(),
         "online t=301 ring", then({Tip("WiFi已成功连接，1分钟后可续时")}, 301)},
        {"into the window", at(Phase::Online, 301, true), kOnHotspot, Event::tick(), "extendable t=300 ring",
         then({E(K::ShowExtendable), E(K::ShakeClock), E(K::OfferExtension), E(K::ShowPopup)}, 300)},
        {"into the window, the pop-up already shown", at(Phase::Online, 301, true), kReminded, Event::tick(),
         "extendable t=300 ring", then({E(K::ShowExtendable), E(K::ShakeClock), E(K::OfferExtension)}, 300)},
        {"into the window away from the hotspot", at(Phase::Online, 301, true), kOffHotspot, Event::tick(),
         "extendable t=300 ring", then({E(K::ShowExtendable), E(K::ShakeClock)}, 300)},
        {"inside the window", at(Phase::Extendable, 120, true), kOnHotspot, Event::tick(),
         "extendable t=119 ring", then({E(K::ShakeClock)}, 119)},
        {"after an extension that was granted under 300 s", at(Phase::Online, 200, true), kOnHotspot,
         Event::tick(), "extendable t=199 ring", then({E(K::ShowExtendable), E(K::ShakeClock)}, 199)},
        {"the last second",
         at(Phase::Extendable, 1, true),
         kOnHotspot,
         Event::tick(),
         "idle t=0",
         {E(K::ClosePopup), E(K::CloseReconnectNotice), E(K::CloseDisconnectNotice), kGone,
          E(K::StopCountdown), E(K::ShowIdle)}},
        // After a sleep the first tick takes off all the time that passed.
        {"a sleep far from the window", at(Phase::Online, 7200, true), kOnHotspot, Event::tick(3600),
         "online t=3600 ring", then({Tip("WiFi已成功连接，55分钟后可续时")}, 3600, 3600)},
        {"a sleep into the window", at(Phase::Online, 1800, true), kOnHotspot, Event::tick(1600),
         "extendable t=200 ring",
         then({E(K::ShowExtendable), E(K::ShakeClock), E(K::OfferExtension), E(K::ShowPopup)}, 200, 1600)},
        {"a sleep past the end",
         at(Phase::Online, 1800, true),
         kOnHotspot,
         Event::tick(9000),
         "idle t=0",
         {E(K::ClosePopup), E(K::CloseReconnectNotice), E(K::CloseDisconnectNotice), kGone,
          E(K::StopCountdown), E(K::ShowIdle)}},
        {"the last second away from the hotspot",
         at(Phase::Extendable, 1, true),
         kOffHotspot,
         Event::tick(),
         "idle t=0",
         {E(K::ClosePopup), E(K::CloseReconnectNotice), E(K::CloseDisconnectNotice), E(K::StopCountdown),
          E(K::ShowIdle)}},
    });
}

// Both ways in lead to the same advert, and a start already under way blocks both. The countdown
// stops before the advert starts, so the seconds stand still at 200 or 300 until the grant is
// answered. The pop-up differs in two points: it closes even when the extension is refused, and it
// remembers the current tab before showing the first one, the counterpart of the
// SelectRememberedTab that comes with the grant request.
TEST(WiFiTabSession, TheExtensionStartsOnceFromTheButtonOrThePopup) {
    check({
        {"the extend button",
         at(Phase::Extendable, 200, true),
         kOnHotspot,
         Event::of(Kind::ExtendTapped),
         "extending t=200 ring",
         {E(K::StopCountdown), E(K::DisarmExtension), E(K::StartExtensionPreRoll)}},
        {"the extend button while one is under way",
         at(Phase::Extendable, 200, true),
         kUnderWay,
         Event::of(Kind::ExtendTapped),
         "extendable t=200 ring",
         {}},
        {"the pop-up's continue",
         at(Phase::Extendable, 300, true),
         kOnHotspot,
         Event::of(Kind::PopupContinueTapped),
         "extending t=300 ring",
         {E(K::ClosePopup), E(K::StopCountdown), E(K::DisarmExtension), E(K::RememberTabShowFirst),
          E(K::StartExtensionPreRoll)}},
        {"the pop-up's continue while one is under way",
         at(Phase::Extendable, 300, true),
         kUnderWay,
         Event::of(Kind::PopupContinueTapped),
         "extendable t=300 ring",
         {E(K::ClosePopup)}},
    });
}

// Going to the background keeps the phase and seconds but stops the ring and the countdown. On the
// return the seconds come from the event, not from the kept state: with 1000 held, Resumed{900,
// 100} leaves 900 and credits 100 to today. A credit of 0 gives no CreditToday effect, and no
// Resumed at all means there was no grant to take up.
TEST(WiFiTabSession, BackgroundForegroundAndAppearing) {
    using Resumed = Event::Resumed;
    // A return inside the window stays online, though a tick would already call 200 s extendable.
    // The return makes the offer itself; the next tick then changes the phase without crossing
    // 300, so nothing is offered twice. The tip stops at 0 minutes there instead of going
    // negative. When the old grant ran out while a new log-on is in its advert, the pre-roll phase
    // must survive, or the log-on's next event would meet an idle session.
    check({
        {"background while online",
         at(Phase::Online, 1000, true),
         kOnHotspot,
         Event::of(Kind::Background),
         "online t=1000 background",
         {Number(K::StoreBackTime, 1000), E(K::HideRing), E(K::StopCountdown), E(K::ClosePopup),
          E(K::CloseReconnectNotice), E(K::CloseDisconnectNotice)}},
        {"foreground with time left",
         at(Phase::Online, 1000),
         kOnHotspot,
         Event::foreground(Resumed{900, 100}, true),
         "online t=900 ring",
         {Number(K::CreditToday, 100), E(K::ShowOnline), E(K::StartRing),
          Tip("WiFi已成功连接，10分钟后可续时"), E(K::StartCountdown), E(K::ShowHotspotStrip)}},
        {"foreground inside the window",
         at(Phase::Online, 400),
         kOnHotspot,
         Event::foreground(Resumed{200, 200}, true),
         "online t=200 ring",
         {Number(K::CreditToday, 200), E(K::ShowOnline), E(K::StartRing),
          Tip("WiFi已成功连接，0分钟后可续时"), E(K::StartCountdown), E(K::ClosePopup),
          E(K::CloseReconnectNotice), E(K::OfferExtension), E(K::ShowPopup), E(K::ShowHotspotStrip)}},
        {"foreground inside the window away from the hotspot",
         at(Phase::Online, 400),
         kOffHotspot,
         Event::foreground(Resumed{200, 0}, false),
         "online t=200 ring away",
         {E(K::ShowOnline), E(K::StartRing), Tip("WiFi已成功连接，0分钟后可续时"), E(K::StartCountdown),
          E(K::ClosePopup), E(K::CloseReconnectNotice), E(K::OfferExtension), E(K::ShowNoHotspot),
          E(K::ClosePopup), E(K::CloseReconnectNotice)}},
        {"foreground after the grant ran out",
         at(Phase::Online, 100),
         kOnHotspot,
         Event::foreground(Resumed{0, 100}, true),
         "idle t=0",
         {Number(K::CreditToday, 100), E(K::StopCountdown), E(K::ShowIdle), E(K::DimKey),
          E(K::ShowHotspotStrip)}},
        {"foreground after an old grant ran out, a log-on under way",
         at(Phase::PreRoll),
         kUnderWay,
         Event::foreground(Resumed{0, 0}, false),
         "pre-roll t=0",
         {E(K::StopCountdown), E(K::ShowIdle), E(K::DimKey), E(K::ShowHotspotStrip)}},
        {"foreground without a grant",
         at(Phase::Idle),
         kOffHotspot,
         Event::foreground(std::nullopt, false),
         "idle t=0 away",
         {E(K::ShowNoHotspot), E(K::ClosePopup), E(K::CloseReconnectNotice)}},
        {"appearing while on",
         at(Phase::Online, 1000),
         kOnHotspot,
         Event::of(Kind::Appeared),
         "online t=1000 ring",
         {E(K::StartRing), E(K::ShowStatusStrip)}},
        {"appearing with the ring turning",
         at(Phase::Online, 1000, true),
         kOnHotspot,
         Event::of(Kind::Appeared),
         "online t=1000 ring",
         {E(K::ShowStatusStrip)}},
        {"appearing away from the hotspot",
         at(Phase::Idle),
         kOffHotspot,
         Event::of(Kind::Appeared),
         "idle t=0 away",
         {E(K::ShowStatusStrip)}},
        {"disappearing",
         at(Phase::Online, 1000, true),
         kOnHotspot,
         Event::of(Kind::Disappeared),
         "online t=1000",
         {}},
    });
}

// A toast that falls in the background would fade unseen: it waits for the return, the last one.
TEST(WiFiTabSession, AToastOfTheBackgroundShowsOnTheReturn) {
    // Already in the background when the failure arrives, so the expected lists below hold no
    // toast: the text shows up as "held=" in the summary instead.
    const State connecting{.phase = Phase::Connecting, .connectingRipple = true, .inBackground = true};
    // The state that a failed first grant leaves behind in the background, built by hand so that
    // the return can be tested as a row of its own.
    State held = at(Phase::Idle);
    held.inBackground = true;
    held.heldMessage = kBusy;
    State extending = at(Phase::Extending, 200);
    extending.inBackground = true;
    // Event::of takes only the kind, so the message is added afterwards. The portal failure in the
    // log-on test carries no text and expects no toast; this one has a text and must show or hold
    // it.
    Event portalFailed = Event::of(Kind::PortalFailed);
    portalFailed.text = kBusy;
    // Holding a message changes nothing else: the phase moves and the countdown effects are the
    // same as in the foreground. On the return the toast comes last, after the strip is drawn, and
    // the summary without "held=" proves that the message is cleared and can't show a second time.
    check({
        {"a first grant fails in the background",
         connecting,
         kOnHotspot,
         Event::grantFailed("0", kBusy),
         std::string("idle t=0 background held=") + kBusy,
         {E(K::StopCountdown), E(K::ResetToIdle)}},
        {"an extension fails in the background",
         extending,
         kOnHotspot,
         Event::grantFailed("1", "额度不足(E12)"),
         "extendable t=200 background held=额度不足(E12)",
         {E(K::ArmExtension), E(K::StartCountdown)}},
        {"the return shows it after the look",
         held,
         kOnHotspot,
         Event::foreground(std::nullopt, false),
         "idle t=0",
         {E(K::ShowHotspotStrip), Toast(kBusy)}},
        {"the portal log-on fails in the background",
         connecting,
         kOnHotspot,
         portalFailed,
         std::string("idle t=0 background held=") + kBusy,
         {E(K::StopCountdown), E(K::ResetToIdle)}},
        {"the portal log-on fails in the foreground",
         {.phase = Phase::Connecting, .connectingRipple = true},
         kOnHotspot,
         portalFailed,
         "idle t=0",
         {E(K::StopCountdown), E(K::ResetToIdle), Toast(kBusy)}},
        {"the same failure in the foreground shows at once",
         {.phase = Phase::Connecting, .connectingRipple = true},
         kOnHotspot,
         Event::grantFailed("0", kBusy),
         "idle t=0",
         {E(K::StopCountdown), E(K::ResetToIdle), Toast(kBusy)}},
    });
}

// A loss first sets the counter to 5 and shows nothing. Quiet ticks take it down, and the tick
// that finds it at 0 reports the loss and sets `away`. That flag then decides what follows: a
// further loss is ignored, and a return gives the reconnect notice only if the loss was shown and
// there is time being counted. The rows for a return within the debounce and for an idle session
// each lack one of the two conditions.
TEST(WiFiTabSession, ALossOfTheHotspotShowsAfterFiveQuietTicks) {
    const Event changed = Event::of(Kind::HotspotChanged);
    const Event debounce = Event::of(Kind::DebounceTick);
    const State online = at(Phase::Online, 1000, true);
    // `state` is a copy, so `online` stays as it is for the other rows. With ticks at 0 and `away`
    // false it stands for the moment just before the loss is shown.
    auto with = [](State state, int ticks, bool away = false) {
        state.debounceTicks = ticks;
        state.away = away;
        return state;
    };
    check({
        {"lost", online, kOffHotspot, changed, "online t=1000 ring debounce=5", {E(K::StartDebounce)}},
        {"lost again while shown away",
         with(online, 0, true),
         kOffHotspot,
         changed,
         "online t=1000 ring away",
         {}},
        {"a quiet tick", with(online, 5), kOffHotspot, debounce, "online t=1000 ring debounce=4", {}},
        {"the tick after the last",
         with(online, 0),
         kOffHotspot,
         debounce,
         "online t=1000 ring away",
         {E(K::StopDebounce), E(K::ShowNoHotspot), E(K::ClosePopup), E(K::CloseReconnectNotice),
          E(K::CloseDisconnectNotice), E(K::ShowDisconnectNotice)}},
        {"back after the loss showed",
         with(online, 0, true),
         kOnHotspot,
         changed,
         "online t=1000 ring",
         {E(K::StopDebounce), E(K::ShowHotspotStrip), E(K::CloseReconnectNotice), E(K::CloseDisconnectNotice),
          E(K::ShowReconnectNotice)}},
        // The loss never showed, so neither does the return; the ticks stay where they were.
        {"back within the debounce",
         with(online, 2),
         kOnHotspot,
         changed,
         "online t=1000 ring debounce=2",
         {E(K::StopDebounce), E(K::ShowHotspotStrip), E(K::CloseReconnectNotice),
          E(K::CloseDisconnectNotice)}},
        {"back with no time counted",
         with(at(Phase::Idle), 0, true),
         kOnHotspot,
         changed,
         "idle t=0",
         {E(K::StopDebounce), E(K::ShowHotspotStrip), E(K::CloseReconnectNotice),
          E(K::CloseDisconnectNotice)}},
    });
}

// One session from the button to the switch-off, each event on the state the previous one left.
TEST(WiFiTabSession, AWholeSessionRunsThroughItsPhases) {
    // Starts from the default state, which must be idle: the first step, a tap, is expected to
    // lead to the pre-roll.
    Session session;
    // Unlike Case, a step has no state to start from and no effects to expect. The state comes
    // from the step before, and the effects are left to the tables above.
    struct Step {
        Event event;
        World world;
        const char* after;
    };
    // The first grant is 302 s so that two ticks reach the window: 302, 301, then 300 and
    // extendable. From there the pop-up extends to 1800 s. The steps with kUnderWay show that a
    // start under way holds back only new starts, not the events of the log-on or extension
    // itself. The tick after the stop must neither take the 0 seconds below zero nor end the
    // stopping phase early.
    const std::vector<Step> steps = {
        {Event::of(Kind::ButtonTapped), kOnHotspot, "pre-roll t=0"},
        {Event::of(Kind::PreRollEnded), kUnderWay, "connecting t=0 connecting-ripple"},
        {Event::grantAsked("0"), kUnderWay, "connecting t=0 connecting-ripple"},
        {Event::grantReceived("0", 302), kOnHotspot, "online t=302 ring"},
        {Event::tick(), kOnHotspot, "online t=301 ring"},
        {Event::tick(), kOnHotspot, "extendable t=300 ring"},
        {Event::of(Kind::PopupContinueTapped), kOnHotspot, "extending t=300 ring"},
        {Event::grantAsked("1"), kUnderWay, "extending t=300 ring"},
        {Event::grantReceived("1", 1800), kUnderWay, "online t=1800 ring"},
        {Event::tick(), kOnHotspot, "online t=1799 ring"},
        {Event::of(Kind::ButtonTapped), kOnHotspot, "stopping t=0 closing-ripple"},
        {Event::tick(), kOnHotspot, "stopping t=0 closing-ripple"}, // a tick already on its way
        {Event::of(Kind::SwitchOffEnded), kOnHotspot, "idle t=0"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // The steps have no names, so a failure is found by its index, counted from 0: "step 5" is
        // the tick into the window.
        SCOPED_TRACE("step " + std::to_string(i));
        (void)session.handle(steps[i].event, steps[i].world);
        // The run goes on after a mismatch, and later steps build on the wrong state, so the first
        // failure reported is the one to look at.
        EXPECT_EQ(summary(session.state()), steps[i].after);
    }
}

} // namespace
} // namespace veltrox::test
