// What the once-per-frame HTTP poll costs a frame, idle and with requests the server never answers.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/HttpClient.h"

namespace {

// A port on 127.0.0.1 that takes connections (the kernel's backlog) but never answers them.
struct MuteListener {
    int fd = -1;
    int port = 0;
    MuteListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 64);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~MuteListener() { close(fd); }
};

void BM_PollIdle(benchmark::State& state) {
    lumo::HttpClient http;
    for (auto _ : state) http.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollHangingRequests(benchmark::State& state) {
    MuteListener server;
    lumo::HttpClient http;
    lumo::HttpClient::Options o;
    o.totalTimeoutMs = 600000;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/config.txt";
    for (int i = 0; i < state.range(0); ++i)
        http.Get(
            url, [](const lumo::HttpClient::Result&) {}, o);
    for (int i = 0; i < 20; ++i) http.Poll();  // connected and waiting
    for (auto _ : state) http.Poll();
    state.counters["pending"] = double(http.PendingCount());
}
BENCHMARK(BM_PollHangingRequests)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
