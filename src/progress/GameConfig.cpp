#include "progress/GameConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace lumo {

namespace {

using Json = nlohmann::json;

struct Reader {
    const Json& object;
    std::string error;

    void Text(const char* key, std::string& out) {
        auto it = object.find(key);
        if (it == object.end() || !error.empty()) return;
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" is not a string";
            return;
        }
        out = it->get<std::string>();
    }
    void Int(const char* key, int& out) {
        auto it = object.find(key);
        if (it == object.end() || !error.empty()) return;
        bool fits = false;
        if (it->is_number_unsigned()) {
            fits = it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
        } else if (it->is_number_integer()) {
            const int64_t v = it->get<int64_t>();
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        }
        if (!fits) {
            error = std::string("\"") + key + "\" is not a whole number in range";
            return;
        }
        out = int(it->get<int64_t>());
    }
};

}  // namespace

std::optional<GameConfig> GameConfig::Parse(const std::string& text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<GameConfig> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxDocumentBytes)
        return fail("document larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");

    GameConfig c;
    Reader r{doc, {}};
    if (auto it = doc.find("admob"); it != doc.end()) {
        if (!it->is_object()) return fail("\"admob\" is not an object");
        Reader a{*it, {}};
        a.Text("androidInterstitial", c.admob.androidInterstitial);
        a.Text("iosInterstitial", c.admob.iosInterstitial);
        a.Text("androidBanner", c.admob.androidBanner);
        a.Text("iosBanner", c.admob.iosBanner);
        a.Text("androidRewarded", c.admob.androidRewarded);
        a.Text("iosRewarded", c.admob.iosRewarded);
        if (!a.error.empty()) return fail("admob: " + a.error);
    }
    r.Int("adPeriod", c.adPeriod);
    r.Int("rewardedVideoPeriod", c.rewardedVideoPeriod);
    r.Int("rewardedVideoAmount", c.rewardedVideoAmount);
    r.Text("androidPackageID", c.androidPackageID);
    r.Text("iosAppID", c.iosAppID);
    r.Text("macAppID", c.macAppID);
    r.Text("facebookPageID", c.facebookPageID);
    if (!r.error.empty()) return fail(r.error);
    return c;
}

}  // namespace lumo
