#pragma once
#include <cstdint>
#include <string>

#include "platform/HttpClient.h"
#include "platform/Ref.h"
#include "progress/ConnectServer.h"
#include "progress/GameConfig.h"

namespace lumo {

// The remote configuration, one per app. When created it takes the cached document (plain text
// under KeyPref); when it starts it asks rootUrl + versionAPI + "/config.txt" without blocking a
// frame. A document that arrives and parses is cached and applied; a failed request or a bad
// document changes nothing, so the cached configuration stands.
class ConfigController : public ConnectServer {
public:
    static Ref<ConfigController> instance;

    ConfigController() = default;
    ConfigController(std::string rootUrl, std::string versionAPI,
                     HttpClient::Options options = DefaultOptions());

    GameConfig config;
    HttpClient::Options requestOptions = DefaultOptions();

    // The live controller's configuration; the defaults when there is none.
    static const GameConfig& Config();
    std::string KeyPref() const { return "game_config_" + versionAPI; }
    std::string RequestUrl() const { return rootUrl + versionAPI + "/config.txt"; }

    // Caches `data` and uses it, when it is a valid document; returns whether it was.
    bool ApplyConfig(const std::string& data);

    // The request in flight, 0 when none.
    uint64_t pendingRequest() const { return request_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static HttpClient::Options DefaultOptions() {
        HttpClient::Options o;
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = 15000;
        o.maxBytes = GameConfig::kMaxDocumentBytes;
        return o;
    }

private:
    void OnResponse(const HttpClient::Result& result);
    uint64_t request_ = 0;
};

}  // namespace lumo
