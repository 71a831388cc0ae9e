/*
 * Answers the plain HTTP pages of the gateway, the captive portal and the web site. Every route
 * hands its normal answer to serve() as a lambda, and serve() counts the hit, waits while the path
 * is held and then lets a script alter or replace that answer. The routes share the hotspot flags:
 * the log-on post sets admitted, and while it is set the probe reports success and the pages under
 * Veltrox/online/ open instead of redirecting. Fixture pages are read from disk on each request,
 * so an edited file shows up without a restart.
 */
#include "peer/PlainSite.h"

#include "peer/Reply.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace peer {

namespace {

using json = nlohmann::json;

constexpr const char* kHtmlType = "text/html;charset=UTF-8";

// The lookup is case-sensitive and the extension keeps its dot: "a.png" gives image/png, while
// "a.PNG" or a name without an extension falls back to application/octet-stream.
std::string contentTypeFor(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types{{".html", "text/html;charset=UTF-8"},
                                                          {".htm", "text/html;charset=UTF-8"},
                                                          {".css", "text/css;charset=UTF-8"},
                                                          {".js", "application/javascript;charset=UTF-8"},
                                                          {".json", "application/json"},
                                                          {".png", "image/png"},
                                                          {".jpg", "image/jpeg"},
                                                          {".jpeg", "image/jpeg"},
                                                          {".gif", "image/gif"},
                                                          {".mp4", "video/mp4"}};
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Decides which files get their markers filled in. Text types are matched by prefix because the
// table's entries carry a charset suffix; the JSON entry has none, so it is compared whole.
bool isText(const std::string& contentType) {
    return contentType.starts_with("text/") || contentType.starts_with("application/javascript") ||
           contentType == "application/json";
}

// Makes a value fit for HTML text or a double-quoted attribute. Single quotes pass unchanged, so
// the result does not suit a single-quoted attribute. Working one character at a time keeps the
// ampersands it adds from being escaped again.
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends and picture bytes exactly as they are on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Services, gate, recorder and hotspot are held by reference and must outlive this object and the
// servers routed to it; the fixtures are kept alive by the shared pointer.
PlainSite::PlainSite(PeerConfig c, std::string page, std::shared_ptr<const Fixtures> f, Services& s, Gate& g,
                     Recorder& r, Hotspot& h)
    : config(std::move(c)), portalPage(std::move(page)), fixtures(std::move(f)), services(s), gate(g),
      recorder(r), hotspot(h) {}

// Counts the hit, waits while the path is held, and applies a script of the path; runs `usual`
// unless the script replaces it.
void PlainSite::serve(const httplib::Request& req, httplib::Response& res,
                      const std::function<void(httplib::Response&)>& usual) {
    // Counted before the wait, so a test can see that a held request has arrived.
    recorder.countHit(req.path);
    gate.waitWhileHeld(req.path);
    // Taken only after the wait, so one-shot scripts go to requests in the order they are
    // released, not the order they arrived.
    auto s = gate.takeScript(req.path);
    if (!s) {
        usual(res);
        return;
    }
    if (s->delay.count() > 0) std::this_thread::sleep_for(s->delay);
    // Raw sends the script's text as it is, Usual keeps the normal answer, and the remaining kinds
    // send JSON, which Body first wraps with reply::ok.
    if (s->kind == Script::Kind::Raw)
        res.set_content(s->raw, s->contentType.value_or(kHtmlType));
    else if (s->kind == Script::Kind::Usual)
        usual(res);
    else
        res.set_content(reply::dump(s->kind == Script::Kind::Body ? reply::ok(s->json) : s->json),
                        "application/json");
    // Set last so that it wins over a status chosen by the normal answer, for example a 404.
    if (s->status) res.status = *s->status;
    if (s->contentType && s->kind != Script::Kind::Raw) res.set_header("Content-Type", *s->contentType);
}

void PlainSite::routeHotspot(httplib::Server& gateway, httplib::Server& portal) {
    gateway.Get("/gateway", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [this](httplib::Response& out) {
            if (hotspot.inside) {
                out.set_content("<html><head><meta charset=\"utf-8\"><title>轨道交通无线网络</title></head>"
                                "<body>\nsuccess\n</body></html>",
                                kHtmlType);
            } else {
                out.status = 404;
                out.set_content("<html><body><h1>404 Not Found</h1></body></html>", kHtmlType);
            }
        });
    });
    portal.Get("/portal/probe", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [this](httplib::Response& out) {
            if (hotspot.admitted)
                out.set_content("<html><body>\nsuccess\n</body></html>", kHtmlType);
            else
                out.set_content("<script>top.self.location.href='" + portalPage + "'</script>\r\n",
                                kHtmlType);
        });
    });
    portal.Get("/smp/login.html", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [this](httplib::Response& out) {
            std::string page = readFile(fixtures->dir() / "portal" / "login.html");
            // The fixtures' own markers go first, so the configured values below are not run
            // through substitute() themselves. It has to leave the three markers of the loop in
            // place.
            page = fixtures->substitute(page);
            for (auto [marker, value] :
                 {std::pair{"{{mac}}", config.mac}, std::pair{"{{nasIp}}", config.nasIp},
                  std::pair{"{{userIp}}", config.userIp}}) {
                for (size_t pos = page.find(marker); pos != std::string::npos; pos = page.find(marker))
                    page.replace(pos, std::string_view(marker).size(), htmlEscape(value));
            }
            out.set_content(page, kHtmlType);
        });
    });
    portal.Post("/smp/login", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [this](httplib::Response& out) {
            // Part of the normal answer, so a script that replaces the answer to this path also
            // keeps the phone from being admitted; a Usual script still admits it.
            hotspot.admitted = true;
            out.set_content(fixtures->substitute(readFile(fixtures->dir() / "portal" / "success.html")),
                            kHtmlType);
        });
    });
}

void PlainSite::routeWeb(httplib::Server& web) {
    // Must be registered before the catch-all GET route below, since httplib takes the first
    // pattern that matches. The lambda may capture the request by reference because serve() runs
    // it before returning.
    web.Get("/uploads/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [&](httplib::Response& out) {
            auto upload = services.upload(req.matches[1]);
            if (!upload) {
                out.status = 404;
                return;
            }
            out.set_content(upload->bytes, "image/jpeg");
        });
    });
    // Forms of the web pages: every post is taken, answered with a plain page (scripts may
    // give another answer or status).
    web.Post("/forms/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [](httplib::Response& out) {
            out.set_content("<html><head><meta charset=\"utf-8\"><title>已提交</title></head>"
                            "<body>已提交</body></html>",
                            kHtmlType);
        });
    });
    web.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, [&](httplib::Response& out) {
            // Only the bare "/" maps to index.html; "/app/agreement.html" becomes the relative
            // path app/agreement.html.
            std::filesystem::path relative =
                req.matches[1].str().empty() ? "index.html" : req.matches[1].str();
            for (const auto& piece : relative)
                if (piece == ".." || piece == ".") {
                    out.status = 404;
                    return;
                }
            // Pages behind the hotspot: the captive portal sends a phone it has not admitted yet
            // to the service's home page instead.
            if (!hotspot.admitted && relative.string().rfind("Veltrox/online/", 0) == 0) {
                out.status = 302;
                out.set_header("Location", fixtures->substitute(std::string("{{home}}")));
                return;
            }
            std::filesystem::path file = fixtures->dir() / "web" / relative;
            std::error_code ec;
            // The error_code overload reports a failed lookup as false instead of throwing. A
            // directory is not a regular file either, so it gets the 404 page.
            if (!std::filesystem::is_regular_file(file, ec)) {
                out.status = 404;
                out.set_content(fixtures->substitute(readFile(fixtures->dir() / "web" / "404.html")),
                                kHtmlType);
                return;
            }
            std::string type = contentTypeFor(file);
            std::string content = readFile(file);
            // Pictures and videos skip the substitution, which could otherwise alter bytes that
            // happen to look like a marker.
            out.set_content(isText(type) ? fixtures->substitute(content) : content, type);
        });
    });
}

} // namespace peer
