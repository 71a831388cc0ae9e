#include "sim/Simulator.h"
#include "sim/SimulatorClock.h"

#include "app/AppDelegate.h"
#include "app/Scenes.h"

#include "Common/Util/AppSettings.h"
#include "Common/Views/MessageView.h"
#include "Model/AdvertInfo.h"
#include "Service/FileAppClient.h"
#include "Service/ReloginAlert.h"
#include "Service/UserService.h"
#include "Service/WiFiAppClient.h"

#include "peer/Peer.h"

#include "platform/device/ImagePicker.h"
#include "platform/device/PaymentKit.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace veltrox::sim {

namespace {

// Real seconds a command waits, at most, for the requests it started to be answered.
constexpr double kReplyLimit = 10.0;

// "90", "90s", "45m", "36h", "9d": a stretch of time in seconds; nothing for anything else.
std::optional<double> durationOf(const std::string& text) {
    char* end = nullptr;
    const double amount = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(amount) || amount < 0) return std::nullopt;
    const std::string unit(end);
    if (unit.empty() || unit == "s") return amount;
    if (unit == "m") return amount * 60;
    if (unit == "h") return amount * 3600;
    if (unit == "d") return amount * 86400;
    return std::nullopt;
}

// The steps in which a still clock moves on after a command: short beside an animation, so a
// reply a step's timer asks for lands before the next step.
constexpr double kStillStep = 0.05;

// Pixels a text must change in a screenshot to count as drawn (a glyph or two at least).
constexpr int kDrawnPixels = 12;

// The peer's fixture account, for the `session` command.
constexpr const char* kFixturePhone = "13800138000";
constexpr const char* kFixturePassword = "abc123456";

// Stops the app's clock for the guard's life, unless it stands still already. Looking at the screen
// (printing it, finding its marks, an `expect`, a `shot`) is no time of the app's: its renderings
// take real seconds on a loaded machine, and a toast on the screen a command printed must still be
// there for the `expect` that reads it next.
class StillClock {
public:
    explicit StillClock(SimulatorClock* clock) : m_clock(clock && !clock->isHeld() ? clock : nullptr) {
        if (m_clock) m_clock->hold();
    }
    ~StillClock() {
        if (m_clock) m_clock->resume();
    }
    StillClock(const StillClock&) = delete;
    StillClock& operator=(const StillClock&) = delete;

private:
    SimulatorClock* m_clock;
};

std::string trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// What the app cannot start without: a bundle folder holding the members start-up reads. Answers
// why, or the empty text when the bundle is whole.
std::string missingBundleReason() {
    const auto root = platform::Bundle::main().root();
    if (root.empty()) return "no app bundle found (build the `bundle` target or set VELTROX_BUNDLE_DIR)";
    for (const char* member : {"Info.plist", "settings.json", "area.db"})
        if (!platform::Files::exists(root + "/" + member))
            return "the app bundle " + root + " has no " + member + " (build the `bundle` target)";
    return {};
}

} // namespace

struct Simulator::PeerHolder {
    peer::Peer peer;
};

Simulator::Simulator(SimOptions options) : m_options(std::move(options)) {}

Simulator::~Simulator() {
    auto& app = platform::Application::shared();
    for (auto& window : app.windows())
        window->discardContents();
    app.resetForTesting();
    ReloginAlert::setPresenter(nullptr);
    if (m_peer) m_peer->peer.stop();
    auto& loop = platform::RunLoop::main();
    if (m_clock && &loop.clock() == m_clock.get()) loop.setClock(m_clock->base());
}

bool Simulator::boot(std::ostream& err) {
    // A half-equipped app (no build version, no settings, no region data) misbehaves in ways far
    // from the cause: refuse to start instead.
    if (auto reason = missingBundleReason(); !reason.empty()) {
        err << "veltrox: " << reason << "\n";
        return false;
    }
    platform::Log::setQuiet(m_options.quiet);
    auto& loop = platform::RunLoop::main();
    m_clock = std::make_shared<SimulatorClock>(loop.clockPtr());
    if (m_options.stillClock) {
        m_clock->standStill(kStillClockStart);
        // The advert rows' random first creatives, too, are the same from run to run.
        AdvertInfo::seedRandomStarts(1);
    }
    loop.setClock(m_clock);
    if (!m_options.sandbox.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_options.sandbox, ec);
        platform::Sandbox::setCurrent(std::filesystem::absolute(m_options.sandbox).string());
        platform::UserDefaults::resetForTesting();
    }
    AppSettings::setSettingsFile(m_options.settings);
    if (auto loaded = AppSettings::shared().reload(); !loaded.ok())
        err << "veltrox: settings: " << loaded.error().description << "\n";
    if (m_options.peer) {
        m_peer = std::make_unique<PeerHolder>();
        try {
            // The peer dates what it hands out by the app's clock.
            peer::PeerConfig config;
            config.clock = peer::Clock::fromSeconds([clock = m_clock] { return clock->now(); });
            m_peer->peer.start(config);
        } catch (const std::exception& e) {
            err << "veltrox: " << e.what() << "\n";
            return false;
        }
        auto& settings = AppSettings::shared();
        settings.overrideValue("apiBaseUrl", m_peer->peer.apiBaseUrl());
        settings.overrideValue("fileBaseUrl", m_peer->peer.fileBaseUrl());
        settings.overrideValue("gatewayProbeUrl", m_peer->peer.gatewayProbeUrl());
        settings.overrideValue("portalProbeUrl", m_peer->peer.portalProbeUrl());
        settings.overrideValue("portalServerUrl", m_peer->peer.portalServerUrl());
        settings.rebase(settings.string("webBaseUrl"), m_peer->peer.webBaseUrl());
        settings.overrideValue("serverPublicKey", m_peer->peer.serverPublicKey());
    }
    WiFiAppClient::sharedClient().resetBaseURL(AppSettings::shared().string("apiBaseUrl"));
    FileAppClient::sharedClient().resetBaseURL(AppSettings::shared().string("fileBaseUrl"));

    putSamplePhotos();
    registerMainStoryboard();
    platform::RemoteNotifications::attachToApplication();
    auto& app = platform::Application::shared();
    app.setDelegate(AppDelegate::create());
    app.launch(nlohmann::json::object(), "Main");
    runAndLand();
    return true;
}

void Simulator::runAndLand(double realSeconds) {
    if (m_clock) m_clock->resume();
    drain(realSeconds);
}

void Simulator::drain(double realSeconds) {
    auto& loop = platform::RunLoop::main();
    loop.runUntil([] { return false; }, realSeconds);
    landPendingWork();
    if (!m_options.stillClock) return;
    for (double passed = 0; passed + 1e-9 < realSeconds; passed += kStillStep) {
        loop.advance(std::min(kStillStep, realSeconds - passed));
        landPendingWork();
    }
}

void Simulator::landPendingWork() {
    // On a loaded machine a reply can take longer than a command's real moment: it lands before the
    // screen is read, however long it takes (within reason), and the app's clock stands still
    // meanwhile, as the machine's slowness is no time of the app's (a tip that shows for three
    // seconds was over before the screen was read).
    // Answers the peer holds back (`hold`) stay pending until released.
    // Work still pending when a wait ran out its limit (a page that never finishes loading) is not
    // waited for again, or every later step would wait the whole limit on it: the next waits are for
    // the work beyond it, and it counts as stalled only while it lasts (the mark falls as it ends).
    StillClock still(m_clock.get());
    auto& loop = platform::RunLoop::main();
    auto pending = [this] {
        const size_t held = m_peer ? m_peer->peer.heldAnswers() : 0;
        const size_t count = platform::PendingWork::count();
        return count > held ? count - held : 0;
    };
    auto atRest = [&] {
        m_stalledWork = std::min(m_stalledWork, pending());
        return pending() <= m_stalledWork && loop.pendingTaskCount() == 0;
    };
    if (!loop.runUntil(atRest, kReplyLimit)) m_stalledWork = pending();
}

void Simulator::printScreen(std::ostream& out) const {
    StillClock still(m_clock.get());
    const std::string screen = platform::Inspector::screenText();
    // The marks take a few renderings of the screen: a screen printed again unchanged (a wait)
    // shows the marks found for it before.
    if (screen != m_markedScreen) {
        m_markedScreen = screen;
        m_marks.clear();
        for (const auto& mark : platform::Inspector::marks())
            m_marks.push_back(mark.line());
    }
    out << "---- screen ----\n" << screen;
    for (const auto& line : m_marks)
        out << "! " << line << "\n";
    out << "----------------\n";
}

std::vector<std::string> Simulator::unallowedMarks() const {
    std::vector<std::string> lines;
    for (const auto& mark : platform::Inspector::marks()) {
        std::string line = mark.line();
        bool allowed = std::any_of(m_allowed.begin(), m_allowed.end(), [&](const std::string& text) {
            return line.find(text) != std::string::npos;
        });
        if (!allowed) lines.push_back(line);
    }
    return lines;
}

bool Simulator::tap(const std::string& text, bool twice, std::ostream& out) {
    auto target = platform::Inspector::tapTarget(text);
    if (!target) target = platform::Inspector::findId(text);
    if (!target) {
        // A segment of a segmented control reads as its title without being a view of its own.
        bool ok = platform::Inspector::tapText(text) && (!twice || platform::Inspector::tapText(text));
        if (!ok) out << "tap: nothing shows \"" << text << "\"\n";
        return ok;
    }
    if (auto cover = platform::Inspector::tapTaker(*target))
        out << "tap: \"" << text << "\" lies under " << platform::Inspector::describe(*cover)
            << ", which takes the tap\n";
    // A second tap lands where the first did, before anything the first one started has run.
    const platform::Point point = platform::Inspector::tapPoint(*target);
    bool ok = platform::Inspector::tapAt(point);
    if (twice) ok = platform::Inspector::tapAt(point) || ok;
    if (!ok) out << "tap: nothing took the tap on \"" << text << "\"\n";
    return ok;
}

bool Simulator::expectScreen(const std::string& what, std::ostream& out) {
    StillClock still(m_clock.get());
    const std::string screen = platform::Inspector::screenText();
    auto rest = [&](const char* word) {
        const std::string prefix = std::string(word) + " ";
        return what.rfind(prefix, 0) == 0 ? std::optional<std::string>(trim(what.substr(prefix.size())))
                                          : std::nullopt;
    };
    if (what == "unmarked" || what.rfind("unmarked except ", 0) == 0) {
        // "unmarked except A | B": marks holding A or B pass on this screen only.
        auto marks = unallowedMarks();
        if (what != "unmarked") {
            std::vector<std::string> excepted;
            std::istringstream list(what.substr(std::string("unmarked except ").size()));
            for (std::string item; std::getline(list, item, '|');)
                if (!trim(item).empty()) excepted.push_back(trim(item));
            std::erase_if(marks, [&](const std::string& line) {
                return std::any_of(excepted.begin(), excepted.end(), [&](const std::string& text) {
                    return line.find(text) != std::string::npos;
                });
            });
        }
        for (const auto& line : marks)
            out << "expect: the screen is marked: " << line << "\n";
        if (!marks.empty()) printScreen(out);
        return marks.empty();
    }
    if (auto text = rest("gone")) {
        if (screen.find(*text) == std::string::npos) return true;
        out << "expect: the screen still shows \"" << *text << "\"\n";
        printScreen(out);
        return false;
    }
    if (auto text = rest("drawn")) {
        // The frontmost view whose text or screen line holds TEXT ("spinner:" for a spinner
        // without a title), drawn where the screenshot shows it.
        std::shared_ptr<platform::View> shown;
        for (auto& view : platform::Inspector::visibleViews())
            if (view->displayedText().find(*text) != std::string::npos ||
                view->inspectionLine().find(*text) != std::string::npos) {
                shown = view;
                break;
            }
        const int pixels = shown ? platform::Inspector::drawnPixels(*shown) : 0;
        if (pixels >= kDrawnPixels) return true;
        out << "expect: \"" << *text << "\" is "
            << (shown ? "in the view tree but draws " + std::to_string(pixels) + " pixels"
                      : std::string("not on the screen"))
            << "\n";
        printScreen(out);
        return false;
    }
    if (screen.find(what) != std::string::npos) return true;
    out << "expect: the screen does not show \"" << what << "\"\n";
    printScreen(out);
    return false;
}

bool Simulator::holdAnswers(const std::string& verb, const std::string& tid, std::ostream& out) {
    if (!m_peer || tid.empty()) {
        out << verb << (tid.empty() ? ": say " + verb + " TID\n" : ": the simulator runs without its peer\n");
        return false;
    }
    if (verb == "hold") {
        m_peer->peer.hold(tid);
        out << "hold: answers to " << tid << " wait for `release " << tid << "`\n";
    } else {
        m_peer->peer.release(tid);
    }
    return true;
}

bool Simulator::logOnFixtureAccount(std::ostream& out) {
    auto done = std::make_shared<int>(0);
    UserService::longon(
        {{"phoneNo", kFixturePhone}, {"password", kFixturePassword}},
        [done](const nlohmann::json&) { *done = 1; },
        [done, &out](const platform::Error& error) {
            out << "session: " << error.description << "\n";
            *done = 2;
        });
    platform::RunLoop::main().runUntil([done] { return *done != 0; }, 10.0);
    if (*done == 1) out << "session: logged on as " << kFixturePhone << "\n";
    return *done == 1;
}

bool Simulator::scriptPeer(const std::string& arg, std::ostream& out) {
    // "answer TID TEXT": the next request of interface TID is answered with TEXT as it is (a
    // re-login code such as 03009, or a plain body). "reply TID JSON": it is answered as the server
    // accepts a request, in its envelope, with JSON as the reply's body.
    std::istringstream words(arg);
    std::string what, tid;
    words >> what >> tid;
    std::string text;
    std::getline(words, text);
    text = trim(text);
    if ((what != "answer" && what != "reply" && what != "requests") || tid.empty() || text.empty()) {
        out << "peer: say peer answer TID TEXT, peer reply TID JSON, or peer requests TID COUNT\n";
        return false;
    }
    if (!m_peer) {
        out << "peer: the simulator runs without its peer (start it with --peer)\n";
        return false;
    }
    if (what == "requests") {
        // "requests TID COUNT": the peer has received exactly COUNT requests of interface TID.
        const size_t received = m_peer->peer.requests(tid).size();
        out << "peer: " << received << " " << tid << " requests\n";
        return std::to_string(received) == text;
    }
    if (what == "reply") {
        auto body = nlohmann::json::parse(withWebSite(text), nullptr, false);
        if (!body.is_object()) {
            out << "peer: the reply's body must be a JSON object\n";
            return false;
        }
        m_peer->peer.script(tid, peer::Script::body(std::move(body)));
        out << "peer: the next " << tid << " request gets an accepted reply\n";
        return true;
    }
    m_peer->peer.script(tid, peer::Script::rawBody(text));
    out << "peer: the next " << tid << " request gets \"" << text << "\"\n";
    return true;
}

void Simulator::putSamplePhotos() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(VELTROX_SIM_PHOTOS_DIR, ec))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::ostringstream ignored;
    for (const auto& file : files)
        putPhoto(file.string(), ignored);
}

bool Simulator::putPhoto(const std::string& file, std::ostream& out) {
    // A script names its photos from its own folder, wherever it is run from.
    std::string path = file;
    if (std::filesystem::path(file).is_relative() && !m_options.script.empty())
        path = (std::filesystem::path(m_options.script).parent_path() / file).string();
    // The album is the phone's, not the app's: a photo keeps its file's bytes and its pixels only
    // while it is drawn (a picker's thumbnails), as a phone's photo library would hand them over.
    auto bytes = platform::Files::readBytes(path);
    if (!bytes.ok()) {
        out << "photo: " << bytes.error().description << "\n";
        return false;
    }
    auto image = platform::Image::fromEncoded(
        std::make_shared<const platform::Image::Bytes>(std::move(bytes).value()));
    if (!image.ok()) {
        out << "photo: " << image.error().description << "\n";
        return false;
    }
    platform::SimulatedPhotoLibrary::addPhoto(image.value());
    // The camera sees the newest photo put on the phone.
    platform::SimulatedImagePicker::setCameraImage(image.value());
    out << "photo: " << path << " is in the album (" << platform::PhotoLibrary::shared().assets().size()
        << " photos) and before the camera\n";
    return true;
}

bool Simulator::pickPhoto(const std::string& arg, std::ostream& out) {
    const auto& assets = platform::PhotoLibrary::shared().assets();
    int index = std::atoi(arg.c_str());
    if (index < 1 || size_t(index) > assets.size()) {
        out << "pick: the album has " << assets.size() << " photos (pick 1 to " << assets.size() << ")\n";
        return false;
    }
    if (!platform::SimulatedImagePicker::pickPhoto(assets[size_t(index - 1)].referenceURL)) {
        out << "pick: no photo album is open\n";
        return false;
    }
    return true;
}

bool Simulator::typeIntoFocus(const std::string& text, std::ostream& out) {
    auto input = std::dynamic_pointer_cast<platform::View>(platform::Responder::firstResponder());
    if (!input) {
        out << "type: no text input has the focus (tap one first)\n";
        return false;
    }
    if (text == "\\n") return platform::Inspector::pressReturn();
    if (text == "\\b") return platform::Inspector::deleteBackward();
    if (platform::Inspector::type(input, text) == 0 && !text.empty()) {
        out << "type: the input took none of \"" << text << "\"\n";
        return false;
    }
    return true;
}

bool Simulator::swipeFront(const std::string& direction, std::ostream& out) {
    // A quick swipe across the front screen's view, for its swipe recognisers.
    const uint8_t bits = direction == "left"    ? uint8_t(platform::SwipeDirection::Left)
                         : direction == "right" ? uint8_t(platform::SwipeDirection::Right)
                         : direction == "up"    ? uint8_t(platform::SwipeDirection::Up)
                         : direction == "down"  ? uint8_t(platform::SwipeDirection::Down)
                                                : 0;
    if (bits == 0) {
        out << "swipe: say left, right, up or down\n";
        return false;
    }
    auto front = platform::Application::shared().frontViewController();
    if (!front || !front->isViewLoaded() || !platform::Inspector::swipe(front->view(), bits)) {
        out << "swipe: nothing on this screen takes a swipe " << direction << "\n";
        return false;
    }
    return true;
}

bool Simulator::scrollFront(const std::string& argument, std::ostream& out) {
    // The frontmost visible scroll view that can move that way; a table or page view included.
    auto space = argument.find(' ');
    const std::string direction = argument.substr(0, space);
    const std::string id = space == std::string::npos ? std::string() : trim(argument.substr(space + 1));
    const bool vertical = direction == "down" || direction == "up";
    if (!vertical && direction != "left" && direction != "right") {
        out << "scroll: say up, down, left or right\n";
        return false;
    }
    const double sign = direction == "down" || direction == "right" ? 1 : -1;
    auto candidates = platform::Inspector::findAll<platform::ScrollView>();
    if (!id.empty()) {
        auto named = std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId(id));
        if (!named) {
            out << "scroll: no scroll view \"" << id << "\" shows\n";
            return false;
        }
        candidates = {named};
    }
    for (auto& scroll : candidates) {
        if (!scroll->isScrollEnabled()) continue;
        auto size = scroll->bounds().size;
        auto content = scroll->contentSize();
        auto inset = scroll->contentInset();
        auto offset = scroll->contentOffset();
        // A page at a time, as far as the content goes.
        double page = vertical ? size.height : size.width;
        double low = vertical ? -inset.top : -inset.left;
        double high =
            vertical ? content.height + inset.bottom - size.height : content.width + inset.right - size.width;
        double from = vertical ? offset.y : offset.x;
        double to = std::clamp(from + sign * page, low, std::max(low, high));
        if (std::abs(to - from) < 1) continue;
        auto target = vertical ? platform::Point{offset.x, to} : platform::Point{to, offset.y};
        platform::Inspector::drag(scroll, target);
        return true;
    }
    out << "scroll: nothing on this screen scrolls " << direction << "\n";
    return false;
}

bool Simulator::openScene(const std::string& sceneId, std::ostream& out) {
    auto window = platform::Window::keyWindow();
    auto bar = window ? std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController())
                      : nullptr;
    auto stack =
        bar ? std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController())
            : nullptr;
    auto board = platform::Storyboard::named("Main");
    auto scene = stack && board ? board->instantiateViewControllerWithIdentifier(sceneId) : nullptr;
    if (!scene) {
        out << "open: " << (stack ? "no scene \"" + sceneId + "\"" : std::string("no tab is shown")) << "\n";
        return false;
    }
    stack->pushViewController(scene, true);
    runAndLand(0.5);
    return true;
}

bool Simulator::pull(const std::string& argument, std::ostream& out) {
    // "pull up" drags beyond the bottom instead (load more).
    const bool up = argument == "up" || argument.rfind("up ", 0) == 0;
    const std::string id = up ? trim(argument.substr(2)) : argument;
    std::shared_ptr<platform::ScrollView> target;
    if (!id.empty()) {
        target = std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId(id));
    } else {
        for (auto& scroll : platform::Inspector::findAll<platform::ScrollView>())
            if (scroll->isScrollEnabled() && !scroll->isPagingEnabled() && scroll->bounds().width() > 0 &&
                scroll->contentSize().width <= scroll->bounds().width()) {
                target = scroll;
                break;
            }
    }
    if (!target) {
        out << "pull: nothing on this screen pulls down\n";
        return false;
    }
    double y = up ? target->maximumOffset().y + 120 : target->minimumOffset().y - 120;
    platform::Inspector::drag(target, {target->contentOffset().x, y});
    return true;
}

bool Simulator::command(const std::string& rawLine, std::ostream& out) {
    auto line = trim(rawLine);
    if (line.empty() || line[0] == '#') return true;
    auto space = line.find(' ');
    auto verb = line.substr(0, space);
    auto arg = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    out << "> " << line << "\n";

    auto& app = platform::Application::shared();
    bool ok = true;
    if (verb == "quit") {
        m_quit = true;
        return true;
    } else if (verb == "expect") {
        return expectScreen(arg, out);
    } else if (verb == "allow") {
        // The marks of views showing TEXT pass `expect unmarked` from here on.
        if (!arg.empty()) m_allowed.push_back(arg);
        return !arg.empty();
    } else if (verb == "tap" || verb == "doubletap") {
        ok = tap(arg, verb == "doubletap", out);
    } else if (verb == "hold" || verb == "release") {
        ok = holdAnswers(verb, arg, out);
        if (verb == "hold") return ok;
    } else if (verb == "type") {
        ok = typeIntoFocus(arg, out);
    } else if (verb == "back") {
        ok = platform::Inspector::swipeBack();
        if (!ok) out << "back: nothing to go back to\n";
    } else if (verb == "tab") {
        auto window = platform::Window::keyWindow();
        auto bar = window
                       ? std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController())
                       : nullptr;
        int index = std::atoi(arg.c_str());
        ok = bar && index >= 1 && size_t(index) <= bar->viewControllers().size();
        if (ok)
            bar->userSelectedIndex(size_t(index - 1));
        else
            out << "tab: no tab " << arg << "\n";
    } else if (verb == "open") {
        ok = openScene(arg, out);
    } else if (verb == "scroll") {
        ok = scrollFront(arg, out);
    } else if (verb == "swipe") {
        ok = swipeFront(arg, out);
    } else if (verb == "pull") {
        ok = pull(arg, out);
    } else if (verb == "wait") {
        double seconds = std::atof(arg.c_str());
        // "wait N until TEXT" ends as soon as the screen shows TEXT (an answer that takes real
        // time, such as a page loading) and fails when it has not after N seconds.
        const size_t until = arg.find(" until ");
        const std::string awaited = until == std::string::npos ? "" : trim(arg.substr(until + 7));
        auto shown = [&] {
            return !awaited.empty() && platform::Inspector::screenText().find(awaited) != std::string::npos;
        };
        // Time jumps a second at a time; replies that arrive meanwhile are handled in real time.
        for (double passed = 0; passed < seconds && !shown(); passed += 1.0) {
            platform::RunLoop::main().advance(std::min(1.0, seconds - passed));
            runAndLand(0.2);
        }
        if (!awaited.empty() && !shown()) {
            ok = false;
            out << "wait: the screen did not show \"" << awaited << "\" within " << seconds << " seconds\n";
        }
    } else if (verb == "skip") {
        // One jump over a long stretch (a grant running down): every timer due meanwhile fires in
        // order, but replies that arrive meanwhile wait until the jump is over.
        platform::RunLoop::main().advance(std::max(0.0, std::atof(arg.c_str())));
    } else if (verb == "leap") {
        // The phone left lying for days: its clock (and so the peer's) moves on at once, and the
        // loop then runs as on a phone that wakes: each timer that fell due meanwhile fires once,
        // and a repeating one keeps its beat from now on, skipping the beats it missed (`skip`
        // would run every one of them).
        const auto seconds = durationOf(arg);
        if (!seconds) {
            ok = false;
            out << "leap: \"" << arg << "\" is no stretch of time (such as 90, 45m, 36h, 9d)\n";
        } else {
            m_clock->advanceTo(m_clock->now() + *seconds);
            platform::RunLoop::main().runUntilIdle();
        }
    } else if (verb == "ssid") {
        if (arg.empty() || arg == "-")
            platform::SimulatedDevice::leaveWiFi();
        else
            platform::SimulatedDevice::joinWiFi(arg);
    } else if (verb == "shake") {
        app.shake();
    } else if (verb == "push") {
        ok = push(arg, out);
        printScreen(out);
        return ok;
    } else if (verb == "background") {
        app.enterBackground();
    } else if (verb == "foreground") {
        app.enterForeground();
    } else if (verb == "shot") {
        StillClock still(m_clock.get());
        auto window = platform::Window::keyWindow();
        if (m_options.shots.empty() || !window) {
            out << "shot: skipped (no --shots folder)\n";
        } else {
            std::error_code ec;
            std::filesystem::create_directories(m_options.shots, ec);
            auto path = (std::filesystem::path(m_options.shots) / arg).string();
            auto written = platform::ViewRenderer::writePng(*window, path, 2.0);
            ok = written.ok();
            out << "shot: " << (ok ? path : written.error().description) << "\n";
        }
        return ok;
    } else if (verb == "photo") {
        ok = putPhoto(arg, out);
    } else if (verb == "pick") {
        ok = pickPhoto(arg, out);
    } else if (verb == "peer") {
        ok = scriptPeer(arg, out);
        return ok;
    } else if (verb == "session") {
        ok = logOnFixtureAccount(out);
    } else if (verb == "pay") {
        ok = finishPayment(arg, out);
    } else {
        out << "unknown command: " << verb << "\n";
        return false;
    }
    runAndLand();
    printScreen(out);
    return ok;
}

std::string Simulator::withWebSite(std::string text) const {
    if (m_peer)
        for (size_t at = text.find("{{web}}"); at != std::string::npos; at = text.find("{{web}}", at))
            text.replace(at, 7, m_peer->peer.webBaseUrl());
    return text;
}

bool Simulator::push(const std::string& arg, std::ostream& out) {
    auto payload = nlohmann::json::parse(withWebSite(arg), nullptr, false);
    if (payload.is_discarded()) {
        out << "push: not JSON\n";
        return false;
    }
    auto& app = platform::Application::shared();
    bool ok = false;
    if (app.applicationState() == platform::ApplicationState::Background) {
        // In the background the push shows as a notification, which the user taps.
        ok = platform::SimulatedPushService::open(payload);
        runAndLand();
    } else {
        // In the foreground the banner slides in and rests for its display time. However long the
        // machine takes to settle and print, the app's time stands at the banner's rest until
        // the next command has acted (a tap on the banner finds it there).
        m_clock->hold();
        ok = platform::SimulatedPushService::deliver(payload);
        platform::RunLoop::main().advance(MessageView::slideDuration);
        drain(0.5);
    }
    if (!ok) out << "push: the app has not registered for pushes\n";
    return ok;
}

// "pay app": the phone has the payment app from now on, so payments go through it and come back
// by a "safepay" address. "pay STATUS": the waiting payment ends with STATUS ("9000" paid, "8000",
// "4000", "6001", "6002").
bool Simulator::finishPayment(const std::string& arg, std::ostream& out) {
    if (arg == "app") {
        platform::Application::shared().setSchemeInstalled("alipay", true);
        return true;
    }
    if (arg.empty()) {
        out << "pay: which result? (9000, 8000, 4000, 6001, 6002)\n";
        return false;
    }
    auto returned = platform::SimulatedPaymentService::finish(arg);
    if (!returned) {
        out << "pay: no payment is waiting\n";
        return false;
    }
    if (!returned->empty()) out << "pay: the payment app returns by " << *returned << "\n";
    return true;
}

int Simulator::run(std::istream& in, std::ostream& out, bool stopOnFailure) {
    printScreen(out);
    std::string line;
    int status = 0;
    while (!m_quit && std::getline(in, line)) {
        if (!command(line, out)) {
            status = 1;
            if (stopOnFailure) break;
        }
    }
    return status;
}

bool parseArguments(int argc, char** argv, SimOptions& options, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--peer")
            options.peer = true;
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--still-clock")
            options.stillClock = true;
        else if (arg == "--sandbox")
            ok = value(options.sandbox);
        else if (arg == "--settings")
            ok = value(options.settings);
        else if (arg == "--script")
            ok = value(options.script);
        else if (arg == "--shots")
            ok = value(options.shots);
        else
            ok = false;
        if (!ok) {
            err << "usage: veltrox [--peer] [--quiet] [--still-clock] [--sandbox DIR] [--settings FILE] "
                   "[--script FILE] "
                   "[--shots DIR]\n";
            return false;
        }
    }
    return true;
}

} // namespace veltrox::sim
