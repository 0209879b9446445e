#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FrameSystem.h"
#include "platform/ObjectId.h"

namespace lumo {

// Plain GET requests that never block a frame: transfers run inside libcurl's multi interface and
// move on only when Poll() is called, once per frame (this is an Input-phase frame system; add it
// with engine.GetOrAddSystem<HttpClient>()). Results are delivered from Poll(), never from Get().
//
// Only http and https; redirects (at most 3) only to https. TLS peers and host names are always
// verified.
// Every request has a connect and a total time-out and a cap on the size of the response.
class HttpClient : public FrameSystem {
public:
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        size_t maxBytes = 256 * 1024;
    };
    struct Result {
        bool ok = false;    // a 2xx answer within the limits
        long status = 0;    // HTTP status, 0 when none arrived
        std::string body;   // empty unless ok
        std::string error;  // why not ok
    };
    using Callback = std::function<void(const Result&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Phase phase() const override { return Phase::Input; }
    void OnFrame(Engine& engine) override { Poll(); }

    // Starts a GET. `done` runs once from a later Poll(), unless the request is cancelled or
    // `owner` (when given) is destroyed first; then the transfer is dropped and nothing runs.
    uint64_t Get(const std::string& url, Callback done, Options options, ObjectId owner = {});
    uint64_t Get(const std::string& url, Callback done, ObjectId owner = {}) {
        return Get(url, std::move(done), Options(), owner);
    }
    void Cancel(uint64_t id);
    bool IsPending(uint64_t id) const;
    size_t PendingCount() const;

    // Advances every transfer as far as it can go without waiting, then delivers what finished.
    void Poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumo
