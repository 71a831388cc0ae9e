// The peer against an envelope made by the openssl command-line tool: nothing of the project's own
// crypto code is involved on the sending side.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using json = nlohmann::json;

// Returns what the command printed, even when it fails; a bad exit status is reported as a test
// failure. For a pipeline the shell gives the status of the last command only.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return out;
}

void write(const std::filesystem::path& file, const std::string& text) {
    // Binary mode and no added newline: the key file must hold exactly the eight key bytes. The
    // stream closes on return, so the next command sees the complete file.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Holds a bare peer instead of the rig, because the tests act as the client themselves. The folder
// is removed in TearDown, which also runs after a failed assertion.
class PeerOpenSsl : public ::testing::Test {
protected:
    void SetUp() override {
        peer.start();
        dir = std::filesystem::temp_directory_path() / ("peer-openssl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    peer::Peer peer;
    std::filesystem::path dir;
};

TEST_F(PeerOpenSsl, EnvelopeMadeWithTheCommandLineToolIsAnsweredUnderItsDesKey) {
    const std::string desKey = "Zk3+q9/B"; // 8 characters of the Base64 alphabet
    // The tool takes key and vector as hex digits: "12345678" becomes 3132333435363738.
    const std::string keyHex = peer::Codec::hex(desKey);
    const std::string vectorHex = peer::Codec::hex("12345678");
    const auto publicPem = peertest::sourceDir() / "peer" / "keys" / "server-public.pem";
    // OpenSSL 3 keeps single DES in its legacy provider. Naming one provider stops the default one
    // from loading by itself, so both are listed. The -A flag keeps the Base64 on one line.
    const std::string openssl = "openssl enc -des-cbc -provider legacy -provider default -K " + keyHex +
                                " -iv " + vectorHex + " -base64 -A";

    json inner = {{"header", peertest::deviceHeader()}, {"body", json::object()}};
    write(dir / "inner.json", inner.dump(2));
    write(dir / "key.txt", desKey);
    std::string data = run(openssl + " -in " + (dir / "inner.json").string());
    // What the envelope calls a signature is the DES key encrypted with the server's public key.
    // PKCS #1 padding is random, so the text differs on every run and only its length can be
    // checked.
    std::string signature =
        run("openssl pkeyutl -encrypt -pubin -inkey " + publicPem.string() +
            " -pkeyopt rsa_padding_mode:pkcs1 -in " + (dir / "key.txt").string() + " | openssl base64 -A");
    ASSERT_FALSE(data.empty());
    // A 1024-bit RSA key gives 128 bytes, which is 43 Base64 groups of 4 characters, or 172. This
    // also catches a failure of the first command in the pipe, which the exit status does not
    // show.
    ASSERT_EQ(signature.size(), 172u);

    json envelope = {
        {"useraccount", ""},   {"sid", "APP0011"},       {"rid", "IFAPP0005"},
        {"tid", "IF00051004"}, {"tver", "v1000"},        {"sver", "1.0.3"},
        {"data", data},        {"signature", signature}, {"msgId", "0F8C2D4E-6A1B-4C3D-9E8F-A0B1C2D3E4F5"}};
    httplib::Client client(peer.apiBaseUrl());
    auto result =
        client.Post("/transferconfigif/interfaceCall", envelope.dump(2), "application/json; charset=utf-8");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The body is Base64 ciphertext, yet it is labelled as HTML.
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html;charset=UTF-8");

    write(dir / "reply.b64", result->body);
    // Decrypting with the key and vector of the request proves that the peer answered under the
    // sender's own DES key.
    json reply = json::parse(run("openssl enc -d -des-cbc -provider legacy -provider default -K " + keyHex +
                                 " -iv " + vectorHex + " -base64 -A -in " + (dir / "reply.b64").string()),
                             nullptr, false);
    ASSERT_TRUE(reply.is_object()) << result->body;
    EXPECT_EQ(reply["header"]["ret"], "0");
    ASSERT_TRUE(reply["body"]["adList"].is_array());
    EXPECT_EQ(reply["body"]["adList"][0]["url"], peer.webBaseUrl() + "/images/launch_ad.jpg");

    auto seen = peer.requests("IF00051004");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].accepted()) << seen[0].problem;
    EXPECT_EQ(seen[0].desKey, desKey);
    EXPECT_EQ(seen[0].keyKind, peer::KeyKind::BuiltIn);
    // Equal header and body show that the peer decrypted the data in full, not just that it
    // accepted the envelope.
    EXPECT_EQ(seen[0].header, peertest::deviceHeader());
    EXPECT_EQ(seen[0].body, json::object());
    EXPECT_EQ(seen[0].msgId, "0F8C2D4E-6A1B-4C3D-9E8F-A0B1C2D3E4F5");
}

TEST_F(PeerOpenSsl, BuiltInPublicKeyIsTheOneInTheAppSettings) {
    std::ifstream in(peertest::sourceDir() / "resources" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // Compares the key texts exactly, so the settings must hold bare Base64 without PEM lines or
    // breaks.
    EXPECT_EQ(json::parse(text.str())["serverPublicKey"], peer.serverPublicKey());
    // The 162 bytes of an encoded 1024-bit public key make 54 groups of 4 characters, which is
    // 216.
    EXPECT_EQ(peer.serverPublicKey().size(), 216u);
}

} // namespace
