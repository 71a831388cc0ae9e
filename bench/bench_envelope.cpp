// Cost of the request envelope and of reading one reply, next to the bare OpenSSL operations they
// are made of, in the same run:
//   BM_Envelope            RequestEnvelope::build: JSON text, DES, the key-file check, RSA
//   BM_EnvelopeBare        the bare operations alone: the JSON text, DES of it and RSA encryption of the
//                          DES key with a key parsed once, with OpenSSL called directly
//   BM_KeyFileWrite        the key check of a request whose key is already held and written
//   BM_KeyFileImport       reading the key file back (what every request used to do)
// Budget: BM_Envelope <= 1.2 * BM_EnvelopeBare.
//   BM_ReadReply4KB        ReplyReader::read of a 4 KB encrypted reply: Base64, DES, UTF-8 check, parse
//   BM_ReadReply4KBBare    Base64 decode, DES, parse with OpenSSL and nlohmann called directly
// Run: bench_envelope (the bundle is found next to the build tree, or through VELTROX_BUNDLE_DIR).
// Compare the envelope with its bare operations in alternation, so that both see the same machine:
//   bench_envelope --benchmark_filter=BM_Envelope --benchmark_repetitions=10
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "Common/Util/AppSettings.h"
#include "Common/Util/CRSA.h"
#include "Common/Util/SecurityDES.h"
#include "Service/ReplyReader.h"
#include "Service/RequestEnvelope.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <filesystem>

namespace {

using namespace veltrox;

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "veltrox-bench-envelope";
        std::filesystem::create_directories(path);
        platform::Sandbox::setCurrent(path.string());
        return path;
    }();
    return folder;
}

nlohmann::json sampleBody() {
    return {{"type", "1"}, {"nasIp", "10.0.0.1"}, {"userIp", "10.0.3.27"}, {"ssid", "Veltrox"}};
}

platform::PlistValue::Dictionary pubHeader() {
    return {{"osType", "iOS"},           {"osVer", "8.0"},
            {"phoneModel", "iPhone"},    {"brand", "Apple"},
            {"channelId", "app store"},  {"imei", "6F1D2C3B-0000-4000-8000-1234567890AB"},
            {"imsi", "111111111111111"}, {"mac", "11:11:11:11:11:11"},
            {"resolution", "750*1334"}};
}

// Without the bundle's settings there is no DES vector or server key, and every envelope would fail
// fast and measure nothing.
bool haveSettings(benchmark::State& state) {
    if (!AppSettings::shared().string("desVector").empty()) return true;
    state.SkipWithError("no bundle settings: build the bundle target or set VELTROX_BUNDLE_DIR");
    return false;
}

void prepareDefaults() {
    benchFolder();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject("pubHeader", pubHeader());
    defaults.setString("rsaPubKey", AppSettings::shared().string("serverPublicKey"));
    defaults.setString("userAccount", "13800138000");
}

struct BareDES {
    BareDES() {
        context = OSSL_LIB_CTX_new();
        legacy = OSSL_PROVIDER_load(context, "legacy");
        base = OSSL_PROVIDER_load(context, "default");
        cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    }
    ~BareDES() {
        EVP_CIPHER_free(cipher);
        OSSL_PROVIDER_unload(legacy);
        OSSL_PROVIDER_unload(base);
        OSSL_LIB_CTX_free(context);
    }
    std::string run(const std::string& input, const std::string& key, const std::string& iv,
                    int encrypt) const {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_CipherInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data()), encrypt, nullptr);
        std::string out(input.size() + 8, '\0');
        int n = 0, last = 0;
        auto o = reinterpret_cast<unsigned char*>(out.data());
        EVP_CipherUpdate(ctx, o, &n, reinterpret_cast<const unsigned char*>(input.data()), int(input.size()));
        EVP_CipherFinal_ex(ctx, o + n, &last);
        EVP_CIPHER_CTX_free(ctx);
        out.resize(size_t(n + last));
        return out;
    }
    OSSL_LIB_CTX* context;
    OSSL_PROVIDER* legacy;
    OSSL_PROVIDER* base;
    EVP_CIPHER* cipher;
};

std::string base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

void BM_Envelope(benchmark::State& state) {
    if (!haveSettings(state)) return;
    prepareDefaults();
    ServiceCode code{"APP0011", "IFAPP0016", "IF00161002", "v1000", false};
    nlohmann::json body = sampleBody();
    for (auto _ : state) {
        auto envelope = RequestEnvelope::build(code, body);
        benchmark::DoNotOptimize(envelope);
    }
}
BENCHMARK(BM_Envelope);

void BM_EnvelopeBare(benchmark::State& state) {
    if (!haveSettings(state)) return;
    prepareDefaults();
    BareDES des;
    std::string key = SecurityDES::getDESKey();
    std::string iv = AppSettings::shared().string("desVector");
    std::string pem = CRSA::formatPublicKey(AppSettings::shared().string("serverPublicKey"));
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* pkey = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    nlohmann::json header = nlohmann::json::object();
    for (const auto& [name, value] : pubHeader())
        header[name] = *value.string();
    nlohmann::json inner{{"header", header}, {"body", sampleBody()}};
    for (auto _ : state) {
        std::string text = platform::Json::write(inner);
        std::string data = base64(des.run(text, key, iv, 1));
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pkey, nullptr);
        EVP_PKEY_encrypt_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
        unsigned char out[256];
        size_t length = sizeof out;
        EVP_PKEY_encrypt(ctx, out, &length, reinterpret_cast<const unsigned char*>(key.data()), key.size());
        std::string signature = base64(std::string(reinterpret_cast<char*>(out), length));
        EVP_PKEY_CTX_free(ctx);
        unsigned char uuid[16];
        RAND_bytes(uuid, sizeof uuid);
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(signature);
    }
    EVP_PKEY_free(pkey);
}
BENCHMARK(BM_EnvelopeBare);

// The key check every request makes: the key held already and written (no system call).
void BM_KeyFileWrite(benchmark::State& state) {
    if (!haveSettings(state)) return;
    prepareDefaults();
    std::string keyText = AppSettings::shared().string("serverPublicKey");
    for (auto _ : state)
        CRSA::shareInstance().createRSAPublicKey(keyText);
}
BENCHMARK(BM_KeyFileWrite);

// Reading the key file back into the RSA helper, as every request did before the key was held.
void BM_KeyFileImport(benchmark::State& state) {
    if (!haveSettings(state)) return;
    prepareDefaults();
    CRSA::shareInstance().createRSAPublicKey(AppSettings::shared().string("serverPublicKey"));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRSA::shareInstance().importRSAKeyWithType(CRSA::kPublicKey));
}
BENCHMARK(BM_KeyFileImport);

std::string reply4KB() {
    nlohmann::json list = nlohmann::json::array();
    while (platform::Json::write(list).size() < 3900)
        list.push_back({{"date", "2026-12-14"}, {"totalTime", "3600"}, {"totalFlow", "52428800"}});
    nlohmann::json reply{{"header", {{"ret", "0"}, {"errMsg", ""}}}, {"body", {{"UsageStatistics", list}}}};
    return platform::Json::write(reply);
}

void BM_ReadReply4KB(benchmark::State& state) {
    if (!haveSettings(state)) return;
    std::string key = SecurityDES::getDESKey();
    std::string sealed = SecurityDES::encrypt(reply4KB(), key);
    for (auto _ : state) {
        ReplyContent content = ReplyReader::read(sealed, key);
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sealed.size()));
}
BENCHMARK(BM_ReadReply4KB);

void BM_ReadReply4KBBare(benchmark::State& state) {
    if (!haveSettings(state)) return;
    BareDES des;
    std::string key = SecurityDES::getDESKey();
    std::string iv = AppSettings::shared().string("desVector");
    std::string sealed = SecurityDES::encrypt(reply4KB(), key);
    for (auto _ : state) {
        std::string bytes(sealed.size(), '\0');
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(sealed.data()), int(sealed.size()));
        bytes.resize(size_t(n) - (sealed.ends_with("==") ? 2 : sealed.ends_with("=") ? 1 : 0));
        nlohmann::json value = nlohmann::json::parse(des.run(bytes, key, iv, 0));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sealed.size()));
}
BENCHMARK(BM_ReadReply4KBBare);

} // namespace
