// HTTP client throughput: 2,000 small POSTs through one client with a limit of 4 against a loopback
// server, and the same 2,000 POSTs sent by the curl command-line tool with --parallel-max 4 against
// the same server. Both print items_per_second; the summary line gives ours as a share of curl's
// (the goal is at least 80 %).
//
//     build/release/bench/bench_net --benchmark_min_time=1
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/LocalServer.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace platform;

namespace {

constexpr int requestCount = 2000;
const std::string payload = R"({"tid":"IF00021004","body":"0123456789abcdef"})";

test::LocalServer& server() {
    static test::LocalServer* instance = [] {
        auto* s = new test::LocalServer;
        s->server.set_keep_alive_max_count(1'000'000);
        // Without it the reply's header and body writes meet delayed ACKs: 40 ms per request.
        s->server.set_tcp_nodelay(true);
        s->server.Post("/transferconfigif/interfaceCall",
                       [](const httplib::Request& req, httplib::Response& res) {
                           res.set_content(req.body.size() == payload.size() ? "ok" : "bad", "text/plain");
                       });
        s->start();
        return s;
    }();
    return *instance;
}

double ourRate = 0, curlRate = 0;

// A value for a quoted curl config entry.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

void BM_HttpClientPosts(benchmark::State& state) {
    test::TestEnvironment env;
    auto client = HttpClient::create(server().base());
    client->setMaxConcurrentOperationCount(4);
    int failures = 0;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < requestCount; ++i) {
            HttpRequest request = client->requestWithMethod("POST", "/transferconfigif/interfaceCall");
            request.setJSONBody(payload);
            client->enqueue(request, [&](HttpOperation& op) {
                ++done;
                if (op.error() || op.response().body != "ok") ++failures;
            });
        }
        test::waitFor([&] { return done == requestCount; }, 120);
    }
    if (failures > 0) state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * requestCount);
}

void BM_CurlToolParallel(benchmark::State& state) {
    char path[] = "/tmp/bench_net_curl_XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    {
        std::ofstream config(path);
        config << "fail\n";
        config << "header = \"Content-Type: application/json; charset=utf-8\"\n";
        config << "data = \"" << escaped(payload) << "\"\n";
        for (int i = 0; i < requestCount; ++i)
            config << "url = \"" << server().url("/transferconfigif/interfaceCall") << "\"\n";
    }
    const std::string command =
        "curl --silent --show-error --no-progress-meter --parallel --parallel-max 4 -K " + std::string(path) +
        " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * requestCount);
}

} // namespace

BENCHMARK(BM_HttpClientPosts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlToolParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the share of curl's throughput after the runs.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
            (run.benchmark_name().starts_with("BM_HttpClientPosts") ? ourRate : curlRate) = it->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (ourRate > 0 && curlRate > 0)
            std::printf("HttpClient %.0f req/s, curl --parallel-max 4 %.0f req/s: %.0f %% of curl\n", ourRate,
                        curlRate, 100.0 * ourRate / curlRate);
    }
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
