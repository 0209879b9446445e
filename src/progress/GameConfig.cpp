/*
 * Turns JSON text into a GameConfig or gives the reason for refusing it. Parse screens the raw
 * text, parses it while a callback watches for repeated keys, and then copies the known fields
 * through Reader. A Reader keeps its first error and skips later reads, so a run of fields needs
 * one check at its end.
 */
#include "progress/GameConfig.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace lumo {

namespace {

using Json = nlohmann::json;

// Refers to the JSON object without owning it, so the document must outlive the reader.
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
    // Int has already stored the number when the sign is tested; a negative one does reach `out`,
    // and Parse drops the whole result because of the error.
    void Count(const char* key, int& out) {
        Int(key, out);
        if (error.empty() && out < 0) error = std::string("\"") + key + "\" is negative";
    }
    void Int(const char* key, int& out) {
        auto it = object.find(key);
        if (it == object.end() || !error.empty()) return;
        bool fits = false;
        // Unsigned goes first because is_number_integer is true for unsigned numbers too.
        // 2147483647 fits and 2147483648 does not; 3.0 is a floating-point value, so neither
        // branch takes it and it is refused.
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
    // The reader would stop at a NUL byte and take the text before it for the whole document.
    if (text.find('\0') != std::string::npos) return fail("a NUL byte in the document");
    // A key given twice would silently take its last value: which one the server meant is unknown.
    std::vector<std::set<std::string>> keys;
    std::string twice;
    // Each open object has its own set, innermost last, so a key may stand both in the outer
    // object and inside "admob". Returning true keeps every value in the document.
    Json::parser_callback_t seeKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!keys.empty()) keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second && twice.empty()) {
            twice = parsed.get<std::string>();
        }
        return true;
    };
    // The false turns exceptions off: a syntax error gives a discarded value, tested next.
    Json doc = Json::parse(text, seeKeys, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!twice.empty()) return fail("the key \"" + twice.substr(0, 64) + "\" appears twice in one object");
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
    r.Count("adPeriod", c.adPeriod);
    r.Count("rewardedVideoPeriod", c.rewardedVideoPeriod);
    r.Count("rewardedVideoAmount", c.rewardedVideoAmount);
    r.Text("androidPackageID", c.androidPackageID);
    r.Text("iosAppID", c.iosAppID);
    r.Text("macAppID", c.macAppID);
    r.Text("facebookPageID", c.facebookPageID);
    if (!r.error.empty()) return fail(r.error);
    return c;
}

}  // namespace lumo
