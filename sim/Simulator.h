// `veltrox`: the phone on a desk. Boots the app in a sandbox folder, optionally with the operator
// side (the peer) in the same process, prints the screen as text after every command and takes
// commands from a terminal or a script.
//
// Commands: tap TEXT (a text on screen or an accessibility id; a tap on an input gives it the focus),
// type TEXT (into the input with the focus; "\n" is the return key, "\b" backspace), back, tab N
// (1-based), scroll up|down|left|right (a page of the frontmost scroll view), wait SECONDS, ssid NAME
// ("-" leaves Wi-Fi), shake, push JSON (arrives; in the foreground its banner is left at rest and the
// app's time stands still until the next command has acted; in the background the user taps its
// notification),
// background, foreground, shot FILE.png, session (logs the peer's fixture account on without the
// screens), peer answer TID TEXT (the peer answers the next request of interface TID with TEXT as
// it is, such as a re-login code), photo FILE (puts an image file in the album; the camera sees it
// too), pick N (picks the N-th album photo, oldest first, in the open photo picker), expect TEXT,
// quit. A fresh phone has a few sample photos in its album (sim/photos).
// An unmet `expect` fails a script run (exit status 1).
//
// What the screen gets wrong is printed under it: the inspector's marks (Inspector::marks: text
// cut short, controls outside the window, under a view that takes their taps, or unseen), one
// "! " line each. `expect unmarked` fails on any mark not allowed by an earlier `allow TEXT`;
// `expect unmarked except A | B` lets marks holding A or B pass on that screen only.
// `expect drawn TEXT` fails unless the view showing TEXT changes the screenshot's pixels;
// `expect gone TEXT` fails while the screen text still holds TEXT. `doubletap TEXT` taps twice at
// the same point with no turn of the run loop between; `hold TID` keeps the peer's answers to
// interface TID back until `release TID` (replies out of order).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace veltrox::sim {

struct SimOptions {
    std::string sandbox;  // folder of the app's sandbox (created when missing)
    std::string settings; // settings file replacing the bundle's members
    std::string script;   // commands from this file instead of the terminal
    std::string shots;    // folder for the PNGs of `shot`; without it `shot` is skipped
    bool peer = false;    // run the peer on loopback and point the settings at it
    bool quiet = false;   // drop the platform's warnings (platform::Log) from stderr
    // The app's and the peer's clock start at kStillClockStart and stand still but for the script's
    // wait, skip and leap and the moment each command settles (see Simulator::runAndLand): two runs of
    // one script give the same screens, however fast the machine.
    bool stillClock = false;
};

class SimulatorClock;

// Where a --still-clock run starts: 2026-12-14 09:00:00 UTC.
constexpr double kStillClockStart = 1797238800.0;

class Simulator {
public:
    explicit Simulator(SimOptions options);
    ~Simulator();

    // Boots the app: sandbox, settings, peer, storyboard, start-up. False (with a message on `err`)
    // when the app bundle is missing or incomplete, or when the peer cannot start.
    bool boot(std::ostream& err);
    // Runs one command line; false when it failed (an unmet expect, an unknown command, a tap that
    // found nothing). Sets quit() for "quit".
    bool command(const std::string& line, std::ostream& out);
    bool quit() const { return m_quit; }
    // Runs every line of `in`; answers the process's exit status.
    int run(std::istream& in, std::ostream& out, bool stopOnFailure);

    // The main loop runs for a short real moment so replies, posted work and the screen changes
    // (a push or pop animates for about a third of a second) land, and then until no request,
    // reply or posted task is pending.
    // Lets the app's clock run again first if a push held it.
    // With a still clock, the clock stands while that real moment passes and the work lands; then
    // the app's time moves on by `realSeconds` in short steps, the work each step starts landing
    // before the next, so what a command leaves on the screen does not depend on the machine.
    void runAndLand(double realSeconds = 0.5);

private:
    // runAndLand() on the clock as it is (held or not).
    void drain(double realSeconds);
    // Runs the loop until no request, reply or posted task is pending but the answers the peer
    // holds back and the work an earlier wait gave up on, for ten real seconds at most.
    void landPendingWork();
    // `text` with "{{web}}" standing for the local peer's web site, whose port changes from run to run.
    std::string withWebSite(std::string text) const;
    // `push JSON`: delivers a push; in the foreground its banner is left at rest (see SimulatorClock).
    bool push(const std::string& arg, std::ostream& out);
    void printScreen(std::ostream& out) const;
    bool logOnFixtureAccount(std::ostream& out);
    bool finishPayment(const std::string& arg, std::ostream& out);
    bool scriptPeer(const std::string& arg, std::ostream& out);
    void putSamplePhotos();
    // Puts the image `file` in the album; a script's relative `file` is taken from the script's folder.
    bool putPhoto(const std::string& file, std::ostream& out);
    bool pickPhoto(const std::string& arg, std::ostream& out);
    bool typeIntoFocus(const std::string& text, std::ostream& out);
    // `scroll DIRECTION [ID]`: a page's drag of the frontmost scroll view that can move that way, or
    // of the scroll view with that accessibility id.
    bool scrollFront(const std::string& direction, std::ostream& out);
    bool swipeFront(const std::string& direction, std::ostream& out);
    // `pull [up] [ID]`: drags the frontmost vertical scroll view (or the one with that id) 120 points
    // beyond its top (pull to refresh) or, with "up", beyond its bottom (load more) and lets go.
    bool pull(const std::string& argument, std::ostream& out);
    // `open SCENE`: pushes the Main storyboard's scene of that id on the shown tab's stack.
    bool openScene(const std::string& sceneId, std::ostream& out);
    bool tap(const std::string& text, bool twice, std::ostream& out);
    bool expectScreen(const std::string& what, std::ostream& out);
    bool holdAnswers(const std::string& verb, const std::string& tid, std::ostream& out);
    // The marks of the shown screen that no `allow` covers.
    std::vector<std::string> unallowedMarks() const;

    SimOptions m_options;
    struct PeerHolder;
    std::unique_ptr<PeerHolder> m_peer;
    std::shared_ptr<SimulatorClock> m_clock; // installed on the main run loop by boot()
    bool m_quit = false;
    size_t m_stalledWork = 0;           // pieces of pending work a wait gave up on that have not ended since
    std::vector<std::string> m_allowed; // texts whose marks `expect unmarked` lets pass
    mutable std::string m_markedScreen; // the screen text the marks below were found for
    mutable std::vector<std::string> m_marks;
};

// Parses the command line; answers false (with the usage on `err`) for a bad one.
bool parseArguments(int argc, char** argv, SimOptions& options, std::ostream& err);

} // namespace veltrox::sim
