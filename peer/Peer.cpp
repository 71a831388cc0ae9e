#include "peer/Peer.h"

#include "peer/Codec.h"
#include "peer/DesCipher.h"
#include "peer/Envelope.h"
#include "peer/Fixtures.h"
#include "peer/Multipart.h"
#include "peer/Reply.h"
#include "peer/RsaKey.h"

#include <httplib.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef VELTROX_PEER_SOURCE_DIR
#define VELTROX_PEER_SOURCE_DIR "."
#endif

namespace peer {

namespace {

using json = nlohmann::json;

constexpr const char* kApiPath = "/transferconfigif/interfaceCall";
constexpr const char* kFilePath = "/filerecsysif/interfaceCall.if";
constexpr const char* kOriginalContentType = "X-Peer-Original-Content-Type";
constexpr const char* kReplyType = "text/html;charset=UTF-8";
constexpr const char* kHtmlType = "text/html;charset=UTF-8";
// Texts the operator's server answers, unencrypted, when it cannot open a request.
constexpr const char* kDecryptFailed = "解密出错";
constexpr const char* kNoPrivateKey = "没有取到当前访问者的私钥";

std::string dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

bool isText(const std::string& contentType) {
    return contentType.starts_with("text/") || contentType.starts_with("application/javascript") ||
           contentType == "application/json";
}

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

struct ServerSlot {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

} // namespace

struct Peer::Impl {
    PeerConfig config;
    std::atomic<bool> isRunning{false};
    ServerSlot api, file, gateway, portal, web;

    std::shared_ptr<const Fixtures> fixtures;
    std::unique_ptr<Services> services;
    std::unique_ptr<DesCipher> des;
    std::shared_ptr<RsaKey> serverKey;

    mutable std::mutex mutex; // scripts, records, hits, held interfaces
    std::condition_variable heldReleased;
    std::set<std::string> held; // interface codes and paths whose answers wait for release()
    size_t waiting = 0;         // answers waiting now
    // The held requests of each interface, oldest first, by ticket; and those releaseOne() let go.
    std::map<std::string, std::deque<uint64_t>> queued;
    std::set<uint64_t> letGo;
    uint64_t nextTicket = 0;
    std::map<std::string, std::deque<Script>> oneShot;
    std::map<std::string, Script> sticky;
    std::vector<RecordedRequest> records;
    std::map<std::string, int> pathHits;

    std::atomic<bool> admitted{false};
    std::atomic<bool> inside{true};

    std::string base(int port) const { return "http://" + config.host + ":" + std::to_string(port); }
    std::string portalPageUrl() const {
        return base(portal.port) + "/smp/login.html?wlanuserip=" + config.userIp +
               "&wlanacname=" + config.nasIp + "&ssid=Veltrox";
    }

    // Blocks while answers of `tid` (an interface code or a path) are held, or until the peer stops.
    void waitWhileHeld(const std::string& tid) {
        std::unique_lock lock(mutex);
        if (!held.count(tid)) return;
        uint64_t ticket = nextTicket++;
        queued[tid].push_back(ticket);
        ++waiting;
        heldReleased.wait(lock, [&] { return !held.count(tid) || letGo.count(ticket) || !isRunning; });
        --waiting;
        letGo.erase(ticket);
        auto& line = queued[tid];
        line.erase(std::find(line.begin(), line.end(), ticket));
    }

    std::optional<Script> takeScript(const std::string& key) {
        std::lock_guard lock(mutex);
        if (auto it = oneShot.find(key); it != oneShot.end() && !it->second.empty()) {
            Script s = std::move(it->second.front());
            it->second.pop_front();
            return s;
        }
        if (auto it = sticky.find(key); it != sticky.end()) return it->second;
        return std::nullopt;
    }

    void record(RecordedRequest r) {
        std::lock_guard lock(mutex);
        records.push_back(std::move(r));
    }

    void bind(ServerSlot& slot, int port) {
        slot.server = std::make_unique<httplib::Server>();
        slot.server->new_task_queue = [] { return new httplib::ThreadPool(8); };
        // One request per connection: an idle kept-alive connection would hold a worker, and stop(),
        // for seconds.
        slot.server->set_keep_alive_max_count(1);
        // cpp-httplib's default SO_REUSEPORT would let a second peer share a port silently.
        slot.server->set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
        if (port == 0) {
            slot.port = slot.server->bind_to_any_port(config.host);
            if (slot.port < 0) throw std::runtime_error("cannot bind a free port on " + config.host);
        } else {
            if (!slot.server->bind_to_port(config.host, port))
                throw std::runtime_error("cannot bind " + config.host + ":" + std::to_string(port));
            slot.port = port;
        }
    }

    void run(ServerSlot& slot) {
        httplib::Server* server = slot.server.get();
        slot.thread = std::thread([server] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void halt(ServerSlot& slot) {
        if (!slot.server) return;
        slot.server->stop();
        if (slot.thread.joinable()) slot.thread.join();
        slot.server.reset();
    }

    // ---- API and file server ----

    // Finds the key that opens "signature": the built-in server key or a session key the peer issued.
    void openSignature(RecordedRequest& r) {
        auto cipher = Codec::base64Decode(r.signature);
        if (!cipher) return;
        auto tryKey = [&](const RsaKey& key) -> bool {
            auto plain = key.decrypt(*cipher);
            if (!plain || !Envelope::isDesKey(*plain)) return false;
            r.desKey = *plain;
            return true;
        };
        if (tryKey(*serverKey)) {
            r.keyKind = KeyKind::BuiltIn;
            return;
        }
        for (const auto& session : services->sessions()) {
            if (tryKey(*session.key)) {
                r.keyKind = KeyKind::Session;
                r.sessionAccount = session.userAccount;
                return;
            }
        }
    }

    // Decrypts and checks everything after the envelope's form. Returns the problem and, when the
    // request cannot be answered under its DES key, the unencrypted text to answer.
    std::string open(RecordedRequest& r, std::string& plainAnswer) {
        openSignature(r);
        bool builtIn = Envelope::usesBuiltInKey(r.tid);
        if (r.keyKind == KeyKind::None) {
            plainAnswer = builtIn ? kDecryptFailed : kNoPrivateKey;
            return "\"signature\" opens with no key of the server";
        }
        if (builtIn && r.keyKind != KeyKind::BuiltIn) {
            plainAnswer = kDecryptFailed;
            return r.tid + " must be signed with the built-in server key";
        }
        if (!builtIn && r.keyKind != KeyKind::Session) {
            plainAnswer = kNoPrivateKey;
            return r.tid + " must be signed with the session key";
        }
        if (!builtIn && r.sessionAccount != r.useraccount) {
            plainAnswer = kNoPrivateKey;
            return "the session key belongs to account \"" + r.sessionAccount + "\", not \"" + r.useraccount +
                   "\"";
        }
        auto plain = des->decrypt(r.desKey, *Codec::base64Decode(r.data));
        if (!plain) {
            plainAnswer = kDecryptFailed;
            return "\"data\" does not decrypt under the DES key";
        }
        json inner = json::parse(*plain, nullptr, false);
        if (inner.is_discarded() || !inner.is_object()) {
            plainAnswer = kDecryptFailed;
            return "\"data\" is not a JSON object";
        }
        if (inner.contains("header")) r.header = inner["header"];
        if (inner.contains("body")) r.body = inner["body"];
        if (!r.header.is_object()) return "the inner message has no \"header\" object";
        if (!r.body.is_object()) return "the inner message has no \"body\" object";
        for (const auto& [key, value] : r.header.items())
            if (!value.is_string()) return "the device header member \"" + key + "\" is not text";
        return {};
    }

    void answerCipher(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                      const std::string& type) {
        r.replyText = text;
        r.replyStatus = status;
        res.status = status;
        res.set_content(Codec::base64Encode(des->encrypt(r.desKey, text)), type);
    }

    void answerPlain(httplib::Response& res, RecordedRequest& r, const std::string& text, int status,
                     const std::string& type) {
        r.replyText = text;
        r.replyStatus = status;
        res.status = status;
        res.set_content(text, type);
    }

    void handleCall(const std::string& server, const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.server = server;
        r.path = req.path;
        std::string contentType = req.has_header(kOriginalContentType)
                                      ? req.get_header_value(kOriginalContentType)
                                      : req.get_header_value("Content-Type");
        for (const auto& [key, value] : req.headers) {
            if (key == kOriginalContentType) continue;
            r.httpHeaders.emplace_back(key,
                                       strcasecmp(key.c_str(), "Content-Type") == 0 ? contentType : value);
        }
        r.rawBody = req.body;

        std::string envelopeText = req.body;
        std::string problem;
        if (server == "file") {
            auto parsed = Multipart::parse(contentType, req.body);
            r.parts = parsed.parts;
            if (!parsed.error.empty())
                problem = "the upload is not a readable multipart body: " + parsed.error;
            else if (const MultipartPart* p = r.part("json"))
                envelopeText = p->bytes;
            else
                problem = "the upload has no \"json\" part";
        }
        if (problem.empty()) problem = Envelope::read(envelopeText, r);
        if (problem.empty() && Envelope::usesFileServer(r.tid) != (server == "file"))
            problem =
                r.tid + (server == "file" ? " does not go to the file server" : " goes to the file server");
        if (!problem.empty()) {
            r.problem = problem;
            answerPlain(res, r, dump(reply::rejection("01001", "请求报文格式错误")), 200, kReplyType);
            record(std::move(r));
            return;
        }
        std::string plainAnswer;
        problem = open(r, plainAnswer);
        if (!problem.empty()) {
            r.problem = problem;
            if (!plainAnswer.empty())
                answerPlain(res, r, plainAnswer, 200, kReplyType);
            else
                answerCipher(res, r, dump(reply::rejection("01001", "请求报文格式错误")), 200, kReplyType);
            record(std::move(r));
            return;
        }

        waitWhileHeld(r.tid);
        Script s = takeScript(r.tid).value_or(Script::usual());
        if (s.delay.count() > 0) std::this_thread::sleep_for(s.delay);
        int status = s.status.value_or(200);
        std::string type = s.contentType.value_or(kReplyType);
        switch (s.kind) {
        case Script::Kind::Raw:
            answerPlain(res, r, s.raw, status, type);
            break;
        case Script::Kind::Body:
            answerCipher(res, r, dump(reply::ok(s.json)), status, type);
            break;
        case Script::Kind::Reply:
            answerCipher(res, r, dump(s.json), status, type);
            break;
        case Script::Kind::Rejection: {
            json reply = reply::rejection(s.ret, s.errMsg);
            if (s.errCode) reply["header"]["errCode"] = *s.errCode;
            answerCipher(res, r, dump(reply), status, type);
            break;
        }
        case Script::Kind::Usual: {
            std::string account = r.keyKind == KeyKind::Session ? r.sessionAccount : std::string();
            try {
                answerCipher(res, r, dump(services->answer(r, account)), status, type);
            } catch (const std::exception& e) {
                r.problem = std::string("the peer failed to answer: ") + e.what();
                answerPlain(res, r, r.problem, 500, "text/plain;charset=UTF-8");
            }
            break;
        }
        }
        record(std::move(r));
    }

    // ---- plain HTTP servers ----

    // Counts the hit, waits while the path is held, and applies a script of the path; runs `usual`
    // unless the script replaces it.
    void serve(const httplib::Request& req, httplib::Response& res,
               const std::function<void(httplib::Response&)>& usual) {
        {
            std::lock_guard lock(mutex);
            ++pathHits[req.path];
        }
        waitWhileHeld(req.path);
        auto s = takeScript(req.path);
        if (!s) {
            usual(res);
            return;
        }
        if (s->delay.count() > 0) std::this_thread::sleep_for(s->delay);
        if (s->kind == Script::Kind::Raw)
            res.set_content(s->raw, s->contentType.value_or(kHtmlType));
        else if (s->kind == Script::Kind::Usual)
            usual(res);
        else
            res.set_content(dump(s->kind == Script::Kind::Body ? reply::ok(s->json) : s->json),
                            "application/json");
        if (s->status) res.status = *s->status;
        if (s->contentType && s->kind != Script::Kind::Raw) res.set_header("Content-Type", *s->contentType);
    }

    void routeHotspot() {
        gateway.server->Get("/gateway", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [this](httplib::Response& out) {
                if (inside) {
                    out.set_content(
                        "<html><head><meta charset=\"utf-8\"><title>轨道交通无线网络</title></head>"
                        "<body>\nsuccess\n</body></html>",
                        kHtmlType);
                } else {
                    out.status = 404;
                    out.set_content("<html><body><h1>404 Not Found</h1></body></html>", kHtmlType);
                }
            });
        });
        portal.server->Get("/portal/probe", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [this](httplib::Response& out) {
                if (admitted)
                    out.set_content("<html><body>\nsuccess\n</body></html>", kHtmlType);
                else
                    out.set_content("<script>top.self.location.href='" + portalPageUrl() + "'</script>\r\n",
                                    kHtmlType);
            });
        });
        portal.server->Get("/smp/login.html", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [this](httplib::Response& out) {
                std::string page = readFile(fixtures->dir() / "portal" / "login.html");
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
        portal.server->Post("/smp/login", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [this](httplib::Response& out) {
                admitted = true;
                out.set_content(fixtures->substitute(readFile(fixtures->dir() / "portal" / "success.html")),
                                kHtmlType);
            });
        });
    }

    void routeWeb() {
        web.server->Get("/uploads/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [&](httplib::Response& out) {
                auto upload = services->upload(req.matches[1]);
                if (!upload) {
                    out.status = 404;
                    return;
                }
                out.set_content(upload->bytes, "image/jpeg");
            });
        });
        // Forms of the web pages: every post is taken, answered with a plain page (scripts may
        // give another answer or status).
        web.server->Post("/forms/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [](httplib::Response& out) {
                out.set_content("<html><head><meta charset=\"utf-8\"><title>已提交</title></head>"
                                "<body>已提交</body></html>",
                                kHtmlType);
            });
        });
        web.server->Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, [&](httplib::Response& out) {
                std::filesystem::path relative =
                    req.matches[1].str().empty() ? "index.html" : req.matches[1].str();
                for (const auto& piece : relative)
                    if (piece == ".." || piece == ".") {
                        out.status = 404;
                        return;
                    }
                // Pages behind the hotspot: the captive portal sends a phone it has not admitted yet
                // to the service's home page instead.
                if (!admitted && relative.string().rfind("Veltrox/online/", 0) == 0) {
                    out.status = 302;
                    out.set_header("Location", fixtures->substitute(std::string("{{home}}")));
                    return;
                }
                std::filesystem::path file = fixtures->dir() / "web" / relative;
                std::error_code ec;
                if (!std::filesystem::is_regular_file(file, ec)) {
                    out.status = 404;
                    out.set_content(fixtures->substitute(readFile(fixtures->dir() / "web" / "404.html")),
                                    kHtmlType);
                    return;
                }
                std::string type = contentTypeFor(file);
                std::string content = readFile(file);
                out.set_content(isText(type) ? fixtures->substitute(content) : content, type);
            });
        });
    }
};

Peer::Peer() : impl(std::make_unique<Impl>()) {}

Peer::~Peer() {
    stop();
}

void Peer::start(const PeerConfig& given) {
    if (impl->isRunning) throw std::logic_error("Peer: already running");
    try {
        startServers(given);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Peer: cannot start: ") + e.what());
    }
}

void Peer::startServers(const PeerConfig& given) {
    PeerConfig c = given;
    if (c.sourceDir.empty()) c.sourceDir = VELTROX_PEER_SOURCE_DIR;
    if (c.fixturesDir.empty()) c.fixturesDir = c.sourceDir / "peer" / "fixtures";
    if (c.privateKeyFile.empty()) c.privateKeyFile = c.sourceDir / "peer" / "keys" / "server-private.pem";
    if (c.settingsFile.empty()) c.settingsFile = c.sourceDir / "resources" / "settings.json";
    json settings = json::parse(readFile(c.settingsFile), nullptr, false);
    if (c.desVector.empty()) {
        if (!settings.is_object() || !settings.contains("desVector") || !settings["desVector"].is_string())
            throw std::runtime_error("no \"desVector\" in " + c.settingsFile.string());
        c.desVector = settings["desVector"];
    }
    // The service's home page, where the captive portal sends a phone it has not admitted yet.
    std::string homePage = settings.is_object() ? settings.value("homePagePrefix", "") : "";
    impl->config = c;
    impl->des = std::make_unique<DesCipher>(c.desVector);
    impl->serverKey = RsaKey::fromPrivatePemFile(c.privateKeyFile);

    try {
        impl->bind(impl->api, c.apiPort);
        impl->bind(impl->file, c.filePort);
        impl->bind(impl->gateway, c.gatewayPort);
        impl->bind(impl->portal, c.portalPort);
        impl->bind(impl->web, c.webPort);
        impl->fixtures = std::make_shared<Fixtures>(
            c.fixturesDir,
            std::map<std::string, std::string>{{"web", impl->base(impl->web.port)},
                                               {"portal", impl->base(impl->portal.port)},
                                               {"api", impl->base(impl->api.port)},
                                               {"file", impl->base(impl->file.port)},
                                               {"home", homePage}},
            Clock(c.clock));
        impl->services = std::make_unique<Services>(
            impl->fixtures, Regions::read(c.sourceDir / "resources" / "data" / "region.csv"));
    } catch (...) {
        for (ServerSlot* s : {&impl->api, &impl->file, &impl->gateway, &impl->portal, &impl->web})
            s->server.reset();
        throw;
    }
    impl->services->setAdmitHook([impl = impl.get()](bool admit) { impl->admitted = admit; });

    // cpp-httplib would split a multipart body itself, losing the order of the parts and their
    // headers; both servers keep every body whole and read it with their own parser.
    for (ServerSlot* slot : {&impl->api, &impl->file}) {
        slot->server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            auto& headers = const_cast<httplib::Headers&>(req.headers); // the request itself is not const
            if (auto it = headers.find("Content-Type"); it != headers.end()) {
                std::string original = it->second;
                it->second = "application/octet-stream";
                headers.emplace(kOriginalContentType, original);
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    impl->api.server->Post(kApiPath,
                           [impl = impl.get()](const httplib::Request& req, httplib::Response& res) {
                               impl->handleCall("api", req, res);
                           });
    impl->file.server->Post(kFilePath,
                            [impl = impl.get()](const httplib::Request& req, httplib::Response& res) {
                                impl->handleCall("file", req, res);
                            });
    impl->routeHotspot();
    impl->routeWeb();
    for (ServerSlot* s : {&impl->api, &impl->file, &impl->gateway, &impl->portal, &impl->web})
        impl->run(*s);
    impl->isRunning = true;
}

void Peer::hold(const std::string& tid) {
    std::lock_guard lock(impl->mutex);
    impl->held.insert(tid);
}

void Peer::release(const std::string& tid) {
    {
        std::lock_guard lock(impl->mutex);
        impl->held.erase(tid);
    }
    impl->heldReleased.notify_all();
}

bool Peer::releaseOne(const std::string& tid, Pick pick) {
    {
        std::lock_guard lock(impl->mutex);
        auto it = impl->queued.find(tid);
        if (it == impl->queued.end()) return false;
        // Tickets already let go are still in the line until their request wakes up.
        std::optional<uint64_t> chosen;
        for (uint64_t ticket : it->second)
            if (!impl->letGo.count(ticket)) {
                chosen = ticket;
                if (pick == Pick::Oldest) break;
            }
        if (!chosen) return false;
        impl->letGo.insert(*chosen);
    }
    impl->heldReleased.notify_all();
    return true;
}

size_t Peer::heldAnswers() const {
    std::lock_guard lock(impl->mutex);
    return impl->waiting;
}

void Peer::stop() {
    {
        std::lock_guard lock(impl->mutex);
        impl->isRunning = false;
        impl->held.clear();
    }
    impl->heldReleased.notify_all();
    for (ServerSlot* s : {&impl->api, &impl->file, &impl->gateway, &impl->portal, &impl->web})
        impl->halt(*s);
    impl->isRunning = false;
}

bool Peer::running() const {
    return impl->isRunning;
}

int Peer::apiPort() const {
    return impl->api.port;
}
int Peer::filePort() const {
    return impl->file.port;
}
int Peer::gatewayPort() const {
    return impl->gateway.port;
}
int Peer::portalPort() const {
    return impl->portal.port;
}
int Peer::webPort() const {
    return impl->web.port;
}
std::string Peer::apiBaseUrl() const {
    return impl->base(impl->api.port);
}
std::string Peer::fileBaseUrl() const {
    return impl->base(impl->file.port);
}
std::string Peer::gatewayProbeUrl() const {
    return impl->base(impl->gateway.port) + "/gateway";
}
std::string Peer::portalProbeUrl() const {
    return impl->base(impl->portal.port) + "/portal/probe";
}
std::string Peer::portalPageUrl() const {
    return impl->portalPageUrl();
}
std::string Peer::portalServerUrl() const {
    return impl->base(impl->portal.port);
}
std::string Peer::portalPrefix() const {
    return impl->base(impl->portal.port) + "/smp";
}
std::string Peer::webBaseUrl() const {
    return impl->base(impl->web.port);
}
std::string Peer::serverPublicKey() const {
    return impl->serverKey ? impl->serverKey->publicKeyBase64() : "";
}
std::string Peer::verifyCode() const {
    return impl->services ? impl->services->verifyCode() : "";
}

void Peer::script(const std::string& key, Script s) {
    std::lock_guard lock(impl->mutex);
    if (s.sticky)
        impl->sticky[key] = std::move(s);
    else
        impl->oneShot[key].push_back(std::move(s));
}

void Peer::clearScripts(const std::string& key) {
    std::lock_guard lock(impl->mutex);
    impl->oneShot.erase(key);
    impl->sticky.erase(key);
}

void Peer::clearScripts() {
    std::lock_guard lock(impl->mutex);
    impl->oneShot.clear();
    impl->sticky.clear();
}

void Peer::setHandler(const std::string& tid, Services::Handler handler) {
    if (!impl->services) throw std::logic_error("start the peer before setting handlers");
    impl->services->setHandler(tid, std::move(handler));
}

std::vector<RecordedRequest> Peer::requests() const {
    std::lock_guard lock(impl->mutex);
    return impl->records;
}

std::vector<RecordedRequest> Peer::requests(const std::string& tid) const {
    std::lock_guard lock(impl->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : impl->records)
        if (r.tid == tid) out.push_back(r);
    return out;
}

void Peer::clearRequests() {
    std::lock_guard lock(impl->mutex);
    impl->records.clear();
    impl->pathHits.clear();
}

int Peer::hits(const std::string& path) const {
    std::lock_guard lock(impl->mutex);
    auto it = impl->pathHits.find(path);
    return it == impl->pathHits.end() ? 0 : it->second;
}

void Peer::setAdmitted(bool admitted) {
    impl->admitted = admitted;
}
bool Peer::admitted() const {
    return impl->admitted;
}
void Peer::setInsideOperatorNetwork(bool inside) {
    impl->inside = inside;
}

std::pair<std::string, std::string> Peer::openSession(const std::string& phoneNo) {
    if (!impl->services) throw std::logic_error("start the peer before opening sessions");
    auto session = impl->services->openSession(phoneNo);
    if (!session) throw std::invalid_argument("no account with the phone number " + phoneNo);
    return {session->key->publicKeyBase64(), session->userAccount};
}

void Peer::dropSessions(const std::string& userAccount) {
    if (impl->services) impl->services->dropSessions(userAccount);
}

} // namespace peer
