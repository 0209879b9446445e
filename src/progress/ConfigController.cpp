#include "progress/ConfigController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "progress/ProgressSaver.h"

namespace lumo {

Ref<ConfigController> ConfigController::instance;

namespace {
// The cached document is plain text in the platform store, not a CPlayerPrefs value.
std::optional<GameConfig> ReadCached(const std::string& key) {
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.HasKey(key)) return std::nullopt;
    std::string why;
    auto parsed = GameConfig::Parse(store.GetString(key), &why);
    if (!parsed) Log::Warn("Cached configuration " + key + " ignored: " + why);
    return parsed;
}
}  // namespace

ConfigController::ConfigController(std::string root, std::string version, HttpClient::Options options)
    : ConnectServer(std::move(root), std::move(version)), requestOptions(options) {}

const GameConfig& ConfigController::Config() {
    static const GameConfig defaults;
    if (ConfigController* c = instance.get()) return c->config;
    return defaults;
}

void ConfigController::Awake() {
    instance = this;
    if (auto cached = ReadCached(KeyPref())) config = *cached;
}

void ConfigController::Start() {
    if (rootUrl.empty() || !Engine::HasCurrent()) return;
    Ref<ConfigController> self(this);
    request_ = Engine::Current().GetOrAddSystem<HttpClient>().Get(
        RequestUrl(),
        [self](const HttpClient::Result& r) {
            if (ConfigController* c = self.get()) c->OnResponse(r);
        },
        requestOptions, id());
}

void ConfigController::OnDestroy() {
    if (request_ && Engine::HasCurrent())
        if (auto* http = Engine::Current().FindSystem<HttpClient>()) http->Cancel(request_);
    request_ = 0;
}

void ConfigController::OnResponse(const HttpClient::Result& result) {
    request_ = 0;
    if (!result.ok) {
        Log::Error("Error: GetDataFromServer - " + result.error);
        return;
    }
    ApplyConfig(result.body);
}

bool ConfigController::ApplyConfig(const std::string& data) {
    // Checked before it is cached: a bad download must not replace a good cached copy.
    std::string why;
    auto parsed = GameConfig::Parse(data, &why);
    if (!parsed) {
        Log::Warn("Configuration from the server ignored: " + why);
        return false;
    }
    PreferenceStore::Current().SetString(KeyPref(), data);
    // A refused save is logged there; the document stays pending and goes out with the next save.
    ProgressSaver::Save();
    config = *parsed;
    return true;
}

}  // namespace lumo
