/*
 * Sends multipart uploads to a test peer's file server and checks both sides of the exchange: the
 * reply the client gets and the request the peer recorded. The successful cases log on first,
 * upload with the returned key and account, then read the result back through an ordinary post.
 * The rejection cases skip the logon and compare the return code with the problem text the peer
 * noted.
 */
#include "PeerClient.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;

class PeerUpload : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the recorded requests start afresh and
    // indexing requests()[0] is meaningful.
    peertest::PeerRig rig;
};

const std::string kJpeg("\xff\xd8\xff\xe0 not really a picture \xff\xd9", 27);

TEST_F(PeerUpload, FeedbackPartsAreRecordedInOrderAndTheImagesServed) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    auto answer =
        rig.client->upload({"IF00021011", {{"content", "车厢里信号很好，点赞！"}}, account, key},
                           {{"0", "0.jpg", "jpg", kJpeg, {}}, {"2", "2.jpg", "jpg", kJpeg + "2", {}}});
    EXPECT_EQ(answer.reply["header"]["ret"], "0") << answer.raw;

    // Filtering by interface code keeps the logon traffic out of the count.
    auto seen = rig.peer.requests("IF00021011");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].server, "file");
    EXPECT_EQ(seen[0].httpHeader("content-type"), "multipart/form-data; boundary=Boundary+0xAbCdEfGbOuNdArY");
    EXPECT_TRUE(seen[0].rawBody.starts_with("--Boundary+0xAbCdEfGbOuNdArY\r\n"));
    // Two images plus the "json" part, which the client puts first, make three.
    ASSERT_EQ(seen[0].parts.size(), 3u);
    EXPECT_EQ(seen[0].parts[0].name, "json");
    EXPECT_EQ(seen[0].parts[0].filename, "");
    EXPECT_EQ(seen[0].parts[1].name, "0");
    EXPECT_EQ(seen[0].parts[1].filename, "0.jpg");
    EXPECT_EQ(seen[0].parts[1].contentType, "jpg");
    EXPECT_EQ(seen[0].parts[1].bytes, kJpeg);
    EXPECT_EQ(seen[0].parts[2].name, "2");
    EXPECT_EQ(seen[0].body["content"], "车厢里信号很好，点赞！");

    auto list =
        rig.client->post({"IF00021014", json::object(), account, key}).reply["body"]["suggestionList"];
    // The new entry comes first; the other two were not sent by this test.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["content"], "车厢里信号很好，点赞！");
    EXPECT_EQ(list[0]["reply"], "");
    ASSERT_EQ(list[0]["img"].size(), 2u);
    // Index 1 is the image sent as part "2". Its extra trailing byte tells it apart from the first
    // image.
    std::string url = list[0]["img"][1];
    httplib::Client web(rig.peer.webBaseUrl());
    // The client already holds the base URL, so only the path is passed to Get.
    auto image = web.Get(url.substr(rig.peer.webBaseUrl().size()).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->body, kJpeg + "2");
}

TEST_F(PeerUpload, HeadPhotoChangesTheProfile) {
    auto [key, account] = rig.client->logOn("13800138000", "abc123456");
    auto answer = rig.client->upload({"IF00021008", json::object(), account, key},
                                     {{"file", "HeadImage.jpg", "jpg", kJpeg, {}}});
    EXPECT_EQ(answer.reply["header"]["ret"], "0") << answer.raw;
    auto profile = rig.client->post({"IF00021007", json::object(), account, key}).reply["body"];
    EXPECT_TRUE(profile["headUrl"].get<std::string>().starts_with(rig.peer.webBaseUrl() + "/uploads/"));
    EXPECT_EQ(profile["nickname"], "地铁小王");
}

TEST_F(PeerUpload, UploadWithoutJsonPartIsRejected) {
    httplib::Client file(rig.peer.fileBaseUrl());
    // Written by hand because the client's upload adds a "json" part itself.
    std::string body = "--B\r\nContent-Disposition: form-data; name=\"0\"; filename=\"0.jpg\"\r\n"
                       "Content-Type: jpg\r\n\r\nxyz\r\n--B--\r\n";
    auto result = file.Post("/filerecsysif/interfaceCall.if", body, "multipart/form-data; boundary=B");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["header"]["ret"], "01001");
    ASSERT_EQ(rig.peer.requests().size(), 1u);
    EXPECT_EQ(rig.peer.requests()[0].problem, "the upload has no \"json\" part");
    EXPECT_EQ(rig.peer.requests()[0].parts.size(), 1u);
}

TEST_F(PeerUpload, ApiInterfaceSentToTheFileServerIsRejected) {
    auto answer = rig.client->upload({"IF00051005"}, {});
    EXPECT_EQ(json::parse(answer.raw)["header"]["ret"], "01001");
    // No logon came before, so the rejected upload is request 0.
    EXPECT_EQ(rig.peer.requests()[0].problem, "IF00051005 does not go to the file server");
}

} // namespace
