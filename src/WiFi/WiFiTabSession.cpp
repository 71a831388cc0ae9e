/*
 * Answers each event with a change of state and an ordered list of effects, and carries out
 * nothing itself. handle() picks the case, and its helpers append to the one list it returns, so
 * the order of the calls is the order in which the tab acts. The phase, the seconds left and the
 * flags are shared by all cases. Two helpers lead back to Idle and differ in how much they clear,
 * and failure and disconnect messages pass through toast(), which knows about the background.
 */
#include "WiFi/WiFiTabSession.h"

#include "WiFi/WiFiGrant.h"

#include "platform/foundation/Text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace veltrox {

namespace {

using Kind = WiFiTabSession::Effect::Kind;

// The unused fields get fixed values, so that two effects of a kind compare equal with the
// defaulted ==.
void emit(WiFiTabSession::Effects& out, Kind kind) {
    out.push_back({.kind = kind, .text = {}, .number = 0});
}

void emitText(WiFiTabSession::Effects& out, Kind kind, std::string text) {
    out.push_back({.kind = kind, .text = std::move(text), .number = 0});
}

void emitNumber(WiFiTabSession::Effects& out, Kind kind, int64_t number) {
    out.push_back({.kind = kind, .text = {}, .number = number});
}

} // namespace

// Extending counts as on, so a tap during the extension's advert switches off. PreRoll and
// Connecting do not: there a tap is stopped by the start under way.
bool WiFiTabSession::isOn() const {
    const auto phase = m_state.phase;
    return phase == Phase::Online || phase == Phase::Extendable || phase == Phase::Extending;
}

std::string WiFiTabSession::tipUntilExtension(int64_t remaining) {
    // Counts to the opening of the window, not to the end of the grant: with 1800 seconds left,
    // 1500 are turned into minutes.
    return platform::Text::format("WiFi已成功连接，%d分钟后可续时",
                                  WiFiGrant::minutesShown(remaining - kExtensionWindow));
}

WiFiTabSession::Effects WiFiTabSession::handle(const Event& event, const World& world) {
    Effects out;
    using E = Event::Kind;
    switch (event.kind) {
    case E::ButtonTapped:
        tapped(world, out);
        break;
    case E::PreRollEnded:
        // ConnectPortal comes last because it may fail at once: the reset to idle must follow the
        // connecting look, not be painted over by it.
        m_state.phase = Phase::Connecting;
        m_state.connectingRipple = true;
        emit(out, Kind::ShowConnecting);
        emit(out, Kind::StartConnectingRipple);
        emit(out, Kind::ConnectPortal);
        break;
    case E::PortalFailed:
        returnToIdle(out);
        if (!event.text.empty()) toast(out, event.text);
        break;
    case E::GrantAsked:
        grantAsked(event, world, out);
        break;
    case E::GrantReceived:
        grantReceived(event, out);
        break;
    case E::GrantFailed:
        // A failed extension leaves the running grant alone: the seconds left are kept and the
        // countdown that extend() halted goes on. Any other type was a log-on, so there is nothing
        // to return to but idle.
        if (event.type == "1") {
            m_state.phase = Phase::Extendable;
            emit(out, Kind::ArmExtension);
            emit(out, Kind::StartCountdown);
        } else {
            returnToIdle(out);
        }
        toast(out, event.text);
        break;
    case E::Tick:
        tick(event, world, out);
        break;
    case E::ExtendTapped:
        extend(world, false, out);
        break;
    case E::PopupContinueTapped:
        extend(world, true, out);
        break;
    case E::SwitchOffEnded:
        // Finishes what tapped() began; the count was cleared and the countdown stopped there.
        // DimKey follows the idle look, which sets the key text it greys.
        emit(out, Kind::CloseReconnectNotice);
        toast(out, kDisconnected);
        m_state.closingRipple = false;
        goIdle(out);
        emit(out, Kind::DimKey);
        break;
    case E::Background:
        // The phase and the seconds left stay as they are; Foreground settles them from the stored
        // grant. From here on toast() holds its messages.
        m_state.inBackground = true;
        emitNumber(out, Kind::StoreBackTime, m_state.remaining);
        m_state.ringTurning = false;
        emit(out, Kind::HideRing);
        emit(out, Kind::StopCountdown);
        emit(out, Kind::ClosePopup);
        emit(out, Kind::CloseReconnectNotice);
        emit(out, Kind::CloseDisconnectNotice);
        break;
    case E::Foreground:
        foreground(event, world, out);
        break;
    case E::Appeared:
        // The flag keeps a turning ring from being started twice. Disappeared clears it, so the
        // next Appeared starts the ring again while time is left.
        if (m_state.remaining >= 1 && !m_state.ringTurning) {
            m_state.ringTurning = true;
            emit(out, Kind::StartRing);
        }
        m_state.away = !world.onHotspot;
        emit(out, Kind::ShowStatusStrip);
        break;
    case E::Disappeared:
        m_state.ringTurning = false;
        break;
    case E::HotspotChanged:
        hotspotChanged(world, out);
        break;
    case E::DebounceTick:
        debounceTick(out);
        break;
    }
    return out;
}

void WiFiTabSession::tapped(const World& world, Effects& out) {
    // Away from the hotspot the button does nothing, not even switch off.
    if (!world.onHotspot) return;
    if (isOn()) {
        // The switch-off: the closing ripple runs until the idle look comes back two seconds later.
        m_state.phase = Phase::Stopping;
        m_state.closingRipple = true;
        m_state.ringTurning = false;
        // Cleared now, not when the idle look returns, so that going to the background within the
        // two seconds stores 0 and not the old count.
        m_state.remaining = 0;
        emit(out, Kind::StartClosingRipple);
        emit(out, Kind::StopCountdown);
        emit(out, Kind::ShowClosing);
        emit(out, Kind::ScheduleSwitchOff);
        return;
    }
    // One log-on at a time: a button armed again meanwhile (a return from the background shows the
    // idle look) must not start a second advert and a second grant.
    if (world.startUnderWay) return;
    m_state.phase = Phase::PreRoll;
    emit(out, Kind::ShowStarting);
    emit(out, Kind::StartPreRoll);
}

void WiFiTabSession::grantAsked(const Event& event, const World& world, Effects& out) {
    emit(out, Kind::SelectRememberedTab);
    const bool extension = event.type == "1";
    if (!world.onHotspot) {
        // Nothing is sent; a tab that was waiting for this grant must not stay stuck.
        if (extension) {
            // With 120 seconds left the tab returns to Extendable and the countdown goes on from
            // 120. With none left there is no grant to resume, and nothing changes.
            if (m_state.remaining >= 1) {
                m_state.phase = Phase::Extendable;
                emit(out, Kind::ArmExtension);
                emit(out, Kind::StartCountdown);
            }
        } else if (m_state.remaining < 1) {
            returnToIdle(out);
        }
        return;
    }
    // The type sent can differ from the one asked: without a NAS address "0" becomes "2", while
    // "1" is sent as "1" either way.
    m_state.phase = extension ? Phase::Extending : Phase::Connecting;
    // Without the portal's NAS address the server can only be told that the phone is online.
    emitText(out, Kind::SendGrant, !world.knowsNas && !extension ? "2" : event.type);
}

void WiFiTabSession::grantReceived(const Event& event, Effects& out) {
    m_state.phase = Phase::Online;
    // "0" and "2" end a log-on, so the connecting ripple gives way to the online look and the
    // ring. An extension finds that look in place and only puts the clock to rest.
    if (event.type == "0" || event.type == "2") {
        m_state.connectingRipple = false;
        m_state.ringTurning = true;
        emit(out, Kind::ResetConnectingRipple);
        emit(out, Kind::ShowOnline);
        emit(out, Kind::StartRing);
    } else {
        emit(out, Kind::ShowClockAtRest);
    }
    // The grant replaces the count and is not added to it: 1800 seconds received with 120 left
    // make 1800. It is set before ShowTimeLeft is carried out, which reads it from the state.
    m_state.remaining = WiFiGrant::boundedSeconds(event.seconds);
    emit(out, Kind::ShowGranted);
    emitText(out, Kind::ShowTip, tipUntilExtension(m_state.remaining));
    emit(out, Kind::ShowTimeLeft);
    emit(out, Kind::StartCountdown);
}

void WiFiTabSession::tick(const Event& event, const World& world, Effects& out) {
    // No countdown runs while idle or stopping: a tick that was already on its way counts nothing.
    if (m_state.phase == Phase::Idle || m_state.phase == Phase::Stopping) return;
    // The seconds that passed on the clock: one on a running phone, all of a sleep after one.
    const int32_t before = m_state.remaining;
    // Clamped at both ends: 310 less 20 is 290, 5 less 60 is 0, and negative seconds count as
    // none. The sum is done in 64 bits, so a very long sleep cannot overflow, and the result is
    // never above `before`, so it fits 32.
    m_state.remaining = int32_t(std::max<int64_t>(0, before - std::max<int64_t>(0, event.seconds)));
    if (m_state.remaining < 1) {
        emit(out, Kind::ClosePopup);
        emit(out, Kind::CloseReconnectNotice);
        emit(out, Kind::CloseDisconnectNotice);
        if (world.onHotspot) toast(out, kDisconnected);
        emit(out, Kind::StopCountdown);
        m_state.remaining = 0;
        goIdle(out);
        return;
    }
    // 301 seconds still show the tip; 300 is the first count inside the window.
    if (m_state.remaining > kExtensionWindow) {
        emitText(out, Kind::ShowTip, tipUntilExtension(m_state.remaining));
    } else {
        // The extendable look is asked for once, on entering the phase; the shaking is asked for
        // on each tick in the window.
        if (m_state.phase != Phase::Extendable) {
            m_state.phase = Phase::Extendable;
            emit(out, Kind::ShowExtendable);
        }
        emit(out, Kind::ShakeClock);
        // Offered once, as the count enters the window (on a tick that crosses it after a sleep too).
        if (before > kExtensionWindow && world.onHotspot) {
            // 301 to 300 offers, 300 to 299 does not. The pop-up is built even when it may not be
            // shown, and building comes first because ShowPopup shows the one built last.
            emit(out, Kind::OfferExtension);
            if (world.canRemind) emit(out, Kind::ShowPopup);
        }
    }
    emit(out, Kind::ShowTimeLeft);
    // The seconds really taken off, so a tick of 20 counts 20 for today, but never more than the
    // grant had left.
    emitNumber(out, Kind::CountSecond, before - m_state.remaining);
    emitNumber(out, Kind::StoreBackTime, m_state.remaining);
}

void WiFiTabSession::extend(const World& world, bool fromPopup, Effects& out) {
    // The pop-up closes even if a start under way then keeps the extension from beginning.
    if (fromPopup) emit(out, Kind::ClosePopup);
    if (world.startUnderWay) return;
    m_state.phase = Phase::Extending;
    // The count stands still during the advert. It runs again when the grant is received, when it
    // fails, or when grantAsked() finds the hotspot gone with time left.
    emit(out, Kind::StopCountdown);
    emit(out, Kind::DisarmExtension);
    if (fromPopup) emit(out, Kind::RememberTabShowFirst);
    emit(out, Kind::StartExtensionPreRoll);
}

void WiFiTabSession::foreground(const Event& event, const World& world, Effects& out) {
    // Without a stored grant the count and the phase stay untouched; only the strip and a held
    // message are dealt with.
    if (const auto& resumed = event.resumed) {
        if (event.hadBackTime) emitNumber(out, Kind::CreditToday, resumed->credit);
        if (resumed->remaining > 0) {
            m_state.phase = Phase::Online;
            m_state.remaining = resumed->remaining;
            m_state.ringTurning = true;
            emit(out, Kind::ShowOnline);
            emit(out, Kind::StartRing);
            emitText(out, Kind::ShowTip, tipUntilExtension(m_state.remaining));
            emit(out, Kind::StartCountdown);
            // With 200 seconds left the phase is Online until the next tick makes it Extendable.
            // That tick starts inside the window and so offers nothing, which is why the offer is
            // made here.
            if (m_state.remaining <= kExtensionWindow) {
                emit(out, Kind::ClosePopup);
                emit(out, Kind::CloseReconnectNotice);
                emit(out, Kind::OfferExtension);
                if (world.onHotspot && world.canRemind) emit(out, Kind::ShowPopup);
            }
        } else {
            // The grant ran out while the app was away. A log-on under way keeps its phase: only
            // its end, not the look, says when it is over.
            m_state.remaining = 0;
            emit(out, Kind::StopCountdown);
            // Read before goIdle() overwrites it: a log-on in Connecting gets the idle look but is
            // still Connecting afterwards.
            const Phase before = m_state.phase;
            goIdle(out);
            if (before == Phase::PreRoll || before == Phase::Connecting) m_state.phase = before;
            emit(out, Kind::DimKey);
        }
    }
    m_state.away = !world.onHotspot;
    if (world.onHotspot) {
        emit(out, Kind::ShowHotspotStrip);
    } else {
        emit(out, Kind::ShowNoHotspot);
        emit(out, Kind::ClosePopup);
        emit(out, Kind::CloseReconnectNotice);
    }
    // The held message goes out last, after the looks of the return, and exchange() empties it so
    // that it shows once.
    m_state.inBackground = false;
    if (!m_state.heldMessage.empty()) emitText(out, Kind::Toast, std::exchange(m_state.heldMessage, {}));
}

void WiFiTabSession::toast(Effects& out, std::string text) {
    // A later message overwrites an earlier one, and an empty string stands for none held.
    if (m_state.inBackground)
        m_state.heldMessage = std::move(text);
    else
        emitText(out, Kind::Toast, std::move(text));
}

void WiFiTabSession::hotspotChanged(const World& world, Effects& out) {
    if (world.onHotspot) {
        emit(out, Kind::StopDebounce);
        m_state.away = false;
        emit(out, Kind::ShowHotspotStrip);
        emit(out, Kind::CloseReconnectNotice);
        emit(out, Kind::CloseDisconnectNotice);
        // NOTE: a return within the debounce shows no notice and leaves the ticks as they were:
        // the loss was never shown, so neither is the return.
        if (m_state.debounceTicks != 0) return;
        // Reached only when the loss had been shown, as the count is then 0. Without time left
        // there is no connection to announce.
        if (m_state.remaining >= 1) emit(out, Kind::ShowReconnectNotice);
        return;
    }
    // The no-hotspot look is already up, so a repeated loss starts no second debounce.
    if (m_state.away) return;
    m_state.debounceTicks = kDebounceTicks;
    emit(out, Kind::StartDebounce);
}

void WiFiTabSession::debounceTick(Effects& out) {
    // Starting from 5, five ticks bring the count to 0 and the sixth shows the loss. The count
    // then stays 0, which tells hotspotChanged() that the loss was seen.
    if (m_state.debounceTicks != 0) {
        --m_state.debounceTicks;
        return;
    }
    emit(out, Kind::StopDebounce);
    m_state.away = true;
    emit(out, Kind::ShowNoHotspot);
    emit(out, Kind::ClosePopup);
    emit(out, Kind::CloseReconnectNotice);
    emit(out, Kind::CloseDisconnectNotice);
    // Must follow CloseDisconnectNotice, which would otherwise take the new notice away.
    emit(out, Kind::ShowDisconnectNotice);
}

// For a start that failed: clears the count and stops the countdown itself, which goIdle() leaves
// to its callers.
void WiFiTabSession::returnToIdle(Effects& out) {
    m_state.phase = Phase::Idle;
    m_state.ringTurning = false;
    m_state.connectingRipple = false;
    m_state.remaining = 0;
    emit(out, Kind::StopCountdown);
    emit(out, Kind::ResetToIdle);
}

// Callers see to the count and the countdown: tick() and foreground() do so around this call, and
// a switch-off did so in tapped().
void WiFiTabSession::goIdle(Effects& out) {
    m_state.phase = Phase::Idle;
    m_state.ringTurning = false;
    // The connecting ripple belongs to the connecting look: it ends after its current cycle.
    m_state.connectingRipple = false;
    emit(out, Kind::ShowIdle);
}

const char* WiFiTabSession::name(Phase phase) {
    // No default case, so that a compiler can warn when a new phase has no name here.
    switch (phase) {
    case Phase::Idle:
        return "idle";
    case Phase::PreRoll:
        return "pre-roll";
    case Phase::Connecting:
        return "connecting";
    case Phase::Online:
        return "online";
    case Phase::Extendable:
        return "extendable";
    case Phase::Extending:
        return "extending";
    case Phase::Stopping:
        return "stopping";
    }
    return "?";
}

} // namespace veltrox
