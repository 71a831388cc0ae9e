// Every interface of the account, Wi-Fi, advert, push, app-list and show-flag services answers from
// the fixtures with the members the app reads.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using json = nlohmann::json;

class PeerFixture : public testing::Test {
protected:
    peertest::PeerRig rig;
};

// One request to send and what its reply must hold. An empty member list means that only the
// return code and the absence of unfilled markers are checked.
struct Interface {
    const char* tid;
    json body;
    std::vector<std::string> members; // reply body members that must be there
};

// The texts of one array of the app's configure.plist (its profession and life-stage choices).
std::set<std::string> appChoices(const std::string& key) {
    const char* source = std::getenv("VELTROX_SOURCE_DIR");
    // Failures are reported as an empty set: an unset variable here, an unreadable file or a
    // missing key through the failed search below. The caller has to assert that the set is not
    // empty.
    if (!source) return {};
    std::ifstream file(std::string(source) + "/resources/configure.plist");
    std::stringstream text;
    text << file.rdbuf();
    std::smatch array;
    // The match results point into the searched string, so it needs a name and must live as long
    // as they are used.
    std::string all = text.str();
    // The class [\s\S] also matches line breaks, which a dot does not, and the lazy *? stops at
    // the first closing tag, so the arrays of later keys stay out. The key goes into the pattern
    // unescaped and so must be a plain word.
    if (!std::regex_search(all, array, std::regex("<key>" + key + "</key>\\s*<array>([\\s\\S]*?)</array>")))
        return {};
    std::set<std::string> choices;
    std::string items = array[1];
    std::regex item("<string>([^<]*)</string>");
    // The iterator refers to both the string and the regex, which is why both are named locals. A
    // default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(items.begin(), items.end(), item); it != std::sregex_iterator(); ++it)
        choices.insert((*it)[1]);
    return choices;
}

// The full profile holds what a real account would: the words the profile page offers.
TEST_F(PeerFixture, TheFullProfileHoldsChoicesTheAppOffers) {
    const auto professions = appChoices("profession");
    const auto steps = appChoices("step");
    ASSERT_FALSE(professions.empty()) << "VELTROX_SOURCE_DIR is not set or configure.plist changed";
    ASSERT_FALSE(steps.empty());
    // Opens the session directly on the peer, so no log-on request is needed first.
    auto [key, account] = rig.peer.openSession("13800138000");
    auto profile = rig.client->post({"IF00021007", json::object(), account, key}).reply["body"];
    const std::set<std::string> sexes{"男", "女", "保密"};
    // A missing member reads as an empty text, which is not among the choices, so it fails the
    // check instead of throwing.
    EXPECT_TRUE(sexes.count(profile.value("sex", ""))) << profile.dump();
    EXPECT_TRUE(professions.count(profile.value("career", ""))) << profile.dump();
    EXPECT_TRUE(steps.count(profile.value("step", ""))) << profile.dump();
}

TEST_F(PeerFixture, EveryInterfaceAnswersWithTheMembersTheAppReads) {
    auto [key, account] = rig.peer.openSession("13800138000");
    // Braces decide the JSON type: a list made only of pairs that start with a text becomes an
    // object, anything else an array. So {{"type", "2"}, ...} is an object, while the
    // three-element entries under "statistics" stay arrays inside an array.
    const std::vector<Interface> interfaces = {
        {"IF00081002", json::object(), {"showFlg"}},
        {"IF00051004", json::object(), {"adList"}},
        {"IF00051005", json::object(), {"adList"}},
        {"IF00151002", json::object(), {"pushList"}},
        {"IF00151001", {{"BDUserId", "7162"}, {"BDChannelId", "4388"}, {"failedTags", ""}}, {}},
        {"IF00121004", {{"id", "1"}, {"start", "0"}}, {"total", "imgUrl", "summary", "list"}},
        {"IF00161001", {{"date", ""}}, {"time", "flow", "count", "UsageStatistics"}},
        {"IF00161002", {{"type", "2"}, {"nasIp", ""}, {"userIp", ""}, {"ssid", "Veltrox"}}, {"time"}},
        {"IF00161003", {{"ip", ""}}, {}},
        {"IF00161004", json::object(), {"totalTime", "totalFlow"}},
        {"IF00021005", {{"ssid", "Veltrox"}}, {"add", "notAdd"}},
        {"IF00021007",
         json::object(),
         {"headUrl", "nickname", "birthday", "sex", "career", "address", "areaCode", "step"}},
        {"IF00021008", {{"nickname", "小王"}}, {}},
        {"IF00021010",
         {{"oldPwd", peer::Codec::md5Hex("abc123456")}, {"newPwd", peer::Codec::md5Hex("abc654321")}},
         {}},
        {"IF00021012", json::object(), {"tags"}},
        {"IF00021013", json::object(), {"inviteCode"}},
        {"IF00021014", json::object(), {"suggestionList"}},
        {"IF00021016", {{"mainType", "0"}}, {"favorListCount", "favorList"}},
        {"IF00181001", {{"statistics", {{"appUse", "", "3"}, {"advView", "A0009001", "1"}}}}, {}},
        {"IF00181002", {{"logs", "[2026-12-14 08-00-00]\nIF00021007 超时"}}, {}},
    };
    for (const auto& i : interfaces) {
        SCOPED_TRACE(i.tid);
        // Interfaces under the built-in key are called with neither account nor key; the others
        // need the session opened above, or the peer would turn them away for lack of a session
        // key.
        std::string useKey = peer::Envelope::usesBuiltInKey(i.tid) ? std::string() : key;
        std::string user = peer::Envelope::usesBuiltInKey(i.tid) ? std::string() : account;
        peertest::Call call{i.tid, i.body, user, useKey};
        // The API server refuses file-server interfaces, so those go through the upload call, here
        // without any file.
        auto answer =
            peer::Envelope::usesFileServer(i.tid) ? rig.client->upload(call, {}) : rig.client->post(call);
        ASSERT_TRUE(answer.reply.is_object()) << answer.raw;
        EXPECT_EQ(answer.reply["header"]["ret"], "0") << answer.reply.dump();
        for (const auto& m : i.members)
            EXPECT_TRUE(answer.reply["body"].contains(m)) << m;
        // In compact JSON an opening brace is followed by a quote or a closing brace, so two in a
        // row can only come from inside a text, where a marker was left as it was.
        EXPECT_EQ(answer.reply.dump().find("{{"), std::string::npos) << "an unfilled marker";
    }
}

TEST_F(PeerFixture, AdvertSlotsCoverEveryServerSlotCode) {
    auto slots = rig.client->post({"IF00051005"}).reply["body"]["adList"];
    std::set<std::string> ids;
    for (const auto& slot : slots) {
        ids.insert(slot["id"].get<std::string>());
        // The lists of a slot run in parallel: with three types there must also be three jump
        // URLs, image URLs, ids and names.
        size_t n = slot["type"].size();
        for (const char* list : {"jumpUrl", "adUrl", "advId", "adName"})
            EXPECT_EQ(slot[list].size(), n) << list;
    }
    // Comparing whole sets catches a missing slot code as well as an unexpected one.
    EXPECT_EQ(ids, (std::set<std::string>{"ad0002", "ad0003", "ad0004", "ad0005", "ad0009", "ad0010",
                                          "ad0011", "ad0012", "ad0019"}));
}

TEST_F(PeerFixture, PagesAndImagesNamedByTheFixturesExist) {
    auto [key, account] = rig.peer.openSession("13800138000");
    // The joined replies are not one valid JSON document, and need not be: they are only searched
    // for URLs.
    std::string replies =
        rig.client->post({"IF00051005"}).reply.dump() + rig.client->post({"IF00051004"}).reply.dump() +
        rig.client->post({"IF00121004", {{"id", "1"}, {"start", "0"}}, account, key}).reply.dump() +
        rig.client->post({"IF00021016", {{"mainType", "0"}}, account, key}).reply.dump() +
        rig.client->post({"IF00021007", json::object(), account, key}).reply.dump() +
        rig.client->post({"IF00021014", json::object(), account, key}).reply.dump();
    httplib::Client web(rig.peer.webBaseUrl());
    // The slash keeps a bare base URL without a path from matching.
    const std::string prefix = rig.peer.webBaseUrl() + "/";
    int checked = 0;
    for (size_t pos = replies.find(prefix); pos != std::string::npos; pos = replies.find(prefix, pos + 1)) {
        // A URL ends at the quote that closes its JSON string.
        std::string url = replies.substr(pos, replies.find('"', pos) - pos);
        // Cutting off the base without its slash leaves an absolute path: a base of 21 characters
        // is dropped and "/images/launch_ad.jpg" remains.
        auto answer = web.Get(url.substr(rig.peer.webBaseUrl().size()).c_str());
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->status, 200) << url;
        ++checked;
    }
    // Guards against a loop that finds nothing. If the URLs no longer began with the web address,
    // no page would be fetched and the checks above would pass unused.
    EXPECT_GT(checked, 40);
}

} // namespace
