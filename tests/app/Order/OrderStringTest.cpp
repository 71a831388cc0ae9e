/*
 * Checks the text of a payment order and the signature put on it. Order::description() writes the
 * fields, OrderSigner::sign() signs that text with a base64 private key and gives the signature
 * percent-escaped, and signedOrderString() joins the two. Signatures are verified with the
 * matching key, and once with the openssl command. The background form takes its key by move and
 * answers through the run loop, so its test needs an environment that turns the loop.
 */
#include "tests/app/Order/MerchantKey.h"

#include "Common/Util/Base64.h"
#include "Common/Util/SecretText.h"
#include "Model/Order.h"
#include "Order/OrderSigner.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "tests/support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace veltrox {
namespace {

using test::key1024;
using test::MerchantKey;
using test::pkcs8Text;
using test::PKey;

// The fields are assigned in another order than description() writes them, so the expected text
// also shows that its order is fixed.
Order paymentPageOrder() {
    Order order;
    order.productName = "不锈钢保温杯 500ml";
    order.productDescription = "地铁商城订单 201612140900001";
    order.amount = "39.00";
    order.notifyURL = "http://127.0.0.1:8000/pay/notify";
    order.tradeNO = "201612140900001";
    order.partner = "2088000000000000";
    order.seller = "shop-test@veltrox.test";
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    order.showUrl = "m.pay.test";
    return order;
}

} // namespace

TEST(OrderString, SetFieldsOnlyInTheirOrderWithValuesCopiedAsTheyAre) {
    Order order;
    order.amount = "0.01";
    order.partner = "2088";
    // The amount was set first, yet the partner is written first. Fields never set leave no pair
    // behind.
    EXPECT_EQ(order.description(), R"(partner="2088"&total_fee="0.01")");

    order.productName = R"(杯子 "限量" & 赠品)";
    // Set but empty differs from unset: the pair is written as seller_id="".
    order.seller = "";
    EXPECT_EQ(order.description(),
              R"(partner="2088"&seller_id=""&subject="杯子 "限量" & 赠品"&total_fee="0.01")");

    EXPECT_EQ(
        paymentPageOrder().description(),
        "partner=\"2088000000000000\"&seller_id=\"shop-test@veltrox.test\"&out_trade_no=\"201612140900001\""
        "&subject=\"不锈钢保温杯 500ml\"&body=\"地铁商城订单 201612140900001\"&total_fee=\"39.00\""
        "&notify_url=\"http://127.0.0.1:8000/pay/notify\"&service=\"mobile.securitypay.pay\""
        "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.pay.test\"");
}

TEST(OrderString, SignatureIsTheKeysSha1RsaSignatureAndDeterministic) {
    std::string text = paymentPageOrder().description();
    // A copy of its own, since sign() leaves the text it is given empty and the key is asked for
    // again below.
    std::string keyText = key1024().text;
    auto signature = OrderSigner::sign(text, std::move(keyText));
    ASSERT_TRUE(signature);
    EXPECT_TRUE(keyText.empty());
    EXPECT_TRUE(key1024().verifies(text, *signature));
    EXPECT_FALSE(key1024().verifies(text + " ", *signature));
    // A 1024-bit modulus gives 1024 / 8 = 128 bytes, once the percent escapes and then the base64
    // are undone.
    EXPECT_EQ(Base64::decode(*platform::Text::percentUnescape(*signature))->size(), 128u);
    EXPECT_EQ(signature->find_first_of("+/="), std::string::npos);
    // RSA signatures with PKCS#1 v1.5 padding hold nothing random, so the same text and key must
    // give the same signature.
    EXPECT_EQ(OrderSigner::sign(text, std::string(key1024().text)), signature);

    EXPECT_EQ(OrderSigner::signedOrderString(text, *signature),
              text + "&sign=\"" + *signature + "\"&sign_type=\"RSA\"");
}

TEST(OrderString, SigningInTheBackgroundAnswersOnTheMainThreadAndNotForAGoneOwner) {
    platform::test::TestEnvironment env;
    const std::string text = paymentPageOrder().description();
    // Only the owner's lifetime matters, so any shared object will do.
    auto owner = std::make_shared<int>(0);
    std::optional<std::string> answer;
    bool answered = false, onMain = false;
    std::string keyText = key1024().text;
    OrderSigner::signInBackground(text, std::move(keyText), owner,
                                  [&](const std::optional<std::string>& signature) {
                                      answered = true;
                                      onMain = platform::RunLoop::isMainThread();
                                      answer = signature;
                                  });
    EXPECT_TRUE(keyText.empty()) << "the caller's key text is taken at once";
    // The main loop has not turned since the call, so an answer by now would mean it had not gone
    // through the loop.
    EXPECT_FALSE(answered) << "the main thread does not sign";
    ASSERT_TRUE(env.runUntil([&] { return answered; }));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(key1024().verifies(text, *answer));

    // An owner gone before the answer: nothing runs; a key that cannot sign answers nothing.
    bool late = false;
    auto gone = std::make_shared<int>(0);
    OrderSigner::signInBackground(text, std::string(key1024().text), gone,
                                  [&](const std::optional<std::string>&) { late = true; });
    // The test lets go of its only reference; if the signer kept the owner alive, `late` would be
    // set.
    gone.reset();
    answered = false;
    OrderSigner::signInBackground(text, "not a key", owner, [&](const std::optional<std::string>& signature) {
        answered = true;
        answer = signature;
    });
    ASSERT_TRUE(env.runUntil([&] { return answered; }));
    EXPECT_FALSE(answer);
    // Runs off what is still queued on the main thread, so that an answer for the gone owner would
    // show in `late`.
    EXPECT_TRUE(env.runUntilIdle());
    EXPECT_FALSE(late);
}

TEST(OrderString, WipingZeroesEveryTextOfAReplyKeepingItsShape) {
    std::string key = key1024().text;
    // Address and length are taken before the wipe, because the emptied string no longer tells how
    // far its text reached.
    const char* bytes = key.data();
    const size_t length = key.size();
    SecretText::wipe(key);
    EXPECT_TRUE(key.empty());
    EXPECT_EQ(std::string(bytes, length), std::string(length, '\0')) << "the buffer itself is zeroed";

    nlohmann::json reply = {{"header", {{"ret", "0"}}},
                            {"body", {{"content", {"杯子", "1", "39.00", key1024().text}}, {"n", 3}}}};
    // Held by reference: a copy would have a buffer of its own, and the check below would look at
    // the wrong one.
    std::string& deep = reply["body"]["content"][3].get_ref<std::string&>();
    const char* deepBytes = deep.data();
    const size_t deepLength = deep.size();
    SecretText::wipe(reply);
    EXPECT_EQ(std::string(deepBytes, deepLength), std::string(deepLength, '\0'));
    EXPECT_EQ(reply, (nlohmann::json{{"header", {{"ret", ""}}},
                                     {"body", {{"content", {"", "", "", ""}}, {"n", 3}}}}));
}

TEST(OrderString, KeyTextBrokenIntoLinesSignsAlike) {
    const std::string& flat = key1024().text;
    std::string crlf, lf;
    // Lines of 64 characters, as in a PEM body; substr() gives the last line whatever is left.
    for (size_t i = 0; i < flat.size(); i += 64) {
        crlf += flat.substr(i, 64) + "\r\n";
        lf += flat.substr(i, 64) + "\n";
    }
    auto expected = OrderSigner::sign("partner=\"1\"", std::string(flat));
    ASSERT_TRUE(expected);
    EXPECT_EQ(OrderSigner::sign("partner=\"1\"", std::move(crlf)), expected);
    EXPECT_EQ(OrderSigner::sign("partner=\"1\"", std::move(lf)), expected);
}

TEST(OrderString, KeysThatCannotSignGiveNoSignature) {
    // A valid key of the wrong kind: it is wrapped like the RSA keys, so it must be refused for
    // being an EC key.
    PKey ec(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    std::string ecText = pkcs8Text(ec.get());

    std::string traditional; // PKCS#1, not PKCS#8
    {
        // Given a null pointer, i2d_PrivateKey allocates the buffer itself, and the caller has to
        // release it with OPENSSL_free.
        unsigned char* bytes = nullptr;
        int size = i2d_PrivateKey(key1024().key.get(), &bytes);
        traditional = Base64::encode(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(size)));
        OPENSSL_free(bytes);
    }
    // Eight base64 characters hold at most six bytes, so the structure ends before its stated
    // length; the next case adds three bytes behind it. The key has to fill its text exactly.
    std::string truncated = key1024().text.substr(0, key1024().text.size() - 8);
    std::string trailing = Base64::encode(*Base64::decode(key1024().text) + "xyz");
    for (const std::string& bad : {std::string(), std::string("not base64 !"), std::string("QUJD"), ecText,
                                   traditional, truncated, trailing}) {
        SCOPED_TRACE(bad.substr(0, 24));
        EXPECT_FALSE(OrderSigner::sign("partner=\"1\"", std::string(bad)));
    }
}

TEST(OrderString, LargerKeysGetASignatureAsLongAsTheirModulus) {
    MerchantKey key(3072);
    auto signature = OrderSigner::sign("partner=\"1\"", std::string(key.text));
    ASSERT_TRUE(signature);
    // 3072 / 8 = 384 bytes, so nothing in signing may count on the 128 of the smaller key.
    EXPECT_EQ(Base64::decode(*platform::Text::percentUnescape(*signature))->size(), 384u);
    EXPECT_TRUE(key.verifies("partner=\"1\"", *signature));
}

TEST(OrderString, EscapingTouchesOnlyPlusSlashAndEquals) {
    // Besides letters and digits, base64 uses just these three characters, so escaping them covers
    // a whole signature.
    EXPECT_EQ(OrderSigner::escape("aZ09+/x+y/=="), "aZ09%2B%2Fx%2By%2F%3D%3D");
}

TEST(OrderString, TheCommandLineToolVerifiesTheSignature) {
    // The process id keeps the folders of test runs going on at the same time apart.
    auto folder = std::filesystem::temp_directory_path() / ("order-sign-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string text = paymentPageOrder().description();
    auto signature = OrderSigner::sign(text, std::string(key1024().text));
    ASSERT_TRUE(signature);
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the command reads them.
        std::ofstream(folder / "order.txt", std::ios::binary) << text;
        std::ofstream(folder / "order.sig", std::ios::binary)
            << *Base64::decode(*platform::Text::percentUnescape(*signature));
        FILE* pem = std::fopen((folder / "public.pem").c_str(), "w");
        ASSERT_TRUE(pem);
        PEM_write_PUBKEY(pem, key1024().key.get());
        std::fclose(pem);
    }
    std::string command = "openssl dgst -sha1 -verify '" + (folder / "public.pem").string() +
                          "' -signature '" + (folder / "order.sig").string() + "' '" +
                          (folder / "order.txt").string() + "' > /dev/null 2>&1";
    // The output is thrown away, so the exit status is the whole answer. It is also non-zero when
    // the tool cannot be started, so the test needs `openssl` on the path.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove_all(folder);
}

} // namespace veltrox
