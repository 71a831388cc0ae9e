// Cost of signing a payment order string, next to the bare OpenSSL operations it is made of, in
// the same run:
//   BM_SignOrder       OrderSigner::sign: Base64 of the key text, PKCS#8 parse, RSA key check,
//                      SHA-1 RSA signature, Base64 and percent-escaping, wiping the key
//   BM_SignOrderBare   the same with OpenSSL called directly: Base64 decode (EVP_DecodeBlock),
//                      PKCS#8 parse, key check, SHA-1 RSA signature, Base64 (EVP_EncodeBlock)
//   BM_SignOrderMainThread  what the payment page's main thread spends on signing now:
//                      OrderSigner::signInBackground up to its return (the signing runs on the
//                      signing thread; the answer is posted back); counter main_thread_share is
//                      that time over the whole round trip to the answer on the main thread
// Both run with a 1024-bit key (the size the shop sends) and a 2048-bit key.
// Budget: BM_SignOrder <= 1.2 * BM_SignOrderBare; BM_SignOrderMainThread well under 1 ms.
// Run: bench_order --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//   --benchmark_report_aggregates_only=true
#include "Common/Util/Base64.h"
#include "Model/Order.h"
#include "Order/OrderSigner.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace veltrox;

// The merchant-key text (Base64 of PKCS#8) of a fresh key of `bits`, one per size and run.
const std::string& keyText(int bits) {
    static std::map<int, std::string> keys;
    auto& text = keys[bits];
    if (text.empty()) {
        EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned>(bits));
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
        unsigned char* der = nullptr;
        int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
        text = Base64::encode(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(info);
        EVP_PKEY_free(key);
    }
    return text;
}

std::string orderString() {
    Order order;
    order.partner = "2088000000000000";
    order.seller = "shop-test@veltrox.test";
    order.tradeNO = "201612140900001";
    order.productName = "不锈钢保温杯 500ml";
    order.productDescription = "地铁商城订单 201612140900001";
    order.amount = "39.00";
    order.notifyURL = "http://127.0.0.1:8000/pay/notify";
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    order.showUrl = "m.pay.veltrox.test";
    return order.description();
}

void BM_SignOrder(benchmark::State& state) {
    const std::string text = orderString();
    const std::string& key = keyText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto signature = OrderSigner::sign(text, std::string(key));
        if (!signature) state.SkipWithError("no signature");
        benchmark::DoNotOptimize(signature);
    }
}
BENCHMARK(BM_SignOrder)->Arg(1024)->Arg(2048);

void BM_SignOrderBare(benchmark::State& state) {
    const std::string text = orderString();
    const std::string key = keyText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string der(key.size(), '\0');
        auto* derBytes = reinterpret_cast<unsigned char*>(der.data());
        int length = EVP_DecodeBlock(derBytes, reinterpret_cast<const unsigned char*>(key.data()),
                                     static_cast<int>(key.size()));
        length -= key.size() >= 2 && key[key.size() - 2] == '=' ? 2 : key.back() == '=' ? 1 : 0;
        const unsigned char* cursor = derBytes;
        PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &cursor, length);
        EVP_PKEY* pkey = EVP_PKCS82PKEY(info);
        EVP_PKEY_CTX* check = EVP_PKEY_CTX_new(pkey, nullptr);
        bool ok = EVP_PKEY_check(check) == 1;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_PKEY_CTX* signing = nullptr;
        EVP_DigestSignInit(context, &signing, EVP_sha1(), nullptr, pkey);
        EVP_PKEY_CTX_set_rsa_padding(signing, RSA_PKCS1_PADDING);
        size_t size = static_cast<size_t>(EVP_PKEY_get_size(pkey));
        std::string signature(size, '\0');
        ok = ok && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                                  reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
        std::string encoded(4 * ((size + 2) / 3) + 1, '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(signature.data()), static_cast<int>(size));
        if (!ok) state.SkipWithError("no signature");
        benchmark::DoNotOptimize(encoded);
        EVP_MD_CTX_free(context);
        EVP_PKEY_CTX_free(check);
        EVP_PKEY_free(pkey);
        PKCS8_PRIV_KEY_INFO_free(info);
    }
}
BENCHMARK(BM_SignOrderBare)->Arg(1024)->Arg(2048);

void BM_SignOrderMainThread(benchmark::State& state) {
    platform::test::TestEnvironment env;
    const std::string text = orderString();
    const std::string& key = keyText(static_cast<int>(state.range(0)));
    auto owner = std::make_shared<int>(0);
    using Clock = std::chrono::steady_clock;
    double onMain = 0, roundTrip = 0;
    for (auto _ : state) {
        bool answered = false;
        auto start = Clock::now();
        OrderSigner::signInBackground(
            text, std::string(key), owner,
            [&](const std::optional<std::string>& signature) { answered = signature.has_value(); });
        auto returned = Clock::now();
        state.PauseTiming();
        env.runUntil([&] { return answered; }, 10.0);
        roundTrip += std::chrono::duration<double>(Clock::now() - start).count();
        onMain += std::chrono::duration<double>(returned - start).count();
        if (!answered) state.SkipWithError("no signature");
        state.ResumeTiming();
    }
    state.counters["main_thread_share"] = roundTrip > 0 ? onMain / roundTrip : 0;
}
// A fixed number of rounds: the timer runs only while the main thread is inside the call, so
// Google Benchmark would otherwise pick an iteration count for microseconds and wait out the
// signing of each (minutes at 2048 bits).
BENCHMARK(BM_SignOrderMainThread)->Arg(1024)->Arg(2048)->Iterations(100);

} // namespace
