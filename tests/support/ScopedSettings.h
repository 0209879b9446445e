#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/Settings.h"

namespace lumo::test {

// For the life of a test: the game's own settings with the two store addresses replaced (an empty
// address is left out); the game's file comes back afterwards.
class ScopedSettings {
public:
    ScopedSettings(const std::string& rateUrl, const std::string& developerUrl) {
        std::ifstream in(Settings::DefaultPath());
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json doc = nlohmann::json::parse(text.str());
        nlohmann::json store = nlohmann::json::object();
        if (!rateUrl.empty()) store["rate_url"] = rateUrl;
        if (!developerUrl.empty()) store["developer_url"] = developerUrl;
        doc["store"] = store;
        Settings::Use(Settings::FromJson(doc.dump(), "test settings"));
    }
    ~ScopedSettings() { Settings::Use(Settings::Load(Settings::DefaultPath())); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
};

}  // namespace lumo::test
