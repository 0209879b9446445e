/*
 * Holds one parsed JSON object and answers typed lookups by dotted key. Load() hands the file's
 * text to FromJson(), and both report failure as SettingsError. The Get calls then fall back to
 * the caller's default where the Require calls throw. One process-wide instance lives in
 * CurrentSlot(), filled by Use() or by the first Current().
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

#ifndef LUMO_RESOURCE_DIR
#define LUMO_RESOURCE_DIR "resources"
#endif

namespace lumo {

struct Settings::Doc {
    nlohmann::json json = nlohmann::json::object();

    // Walks one object level per dotted part. For "prefs.value_salt" the first pass looks up
    // "prefs", the second starts at index 6, finds no further dot and returns the "value_salt"
    // node. A missing part, or a parent that is not an object, gives nullptr. The pointer refers
    // into json and lasts only as long as it is unchanged.
    const nlohmann::json* Find(const std::string& key) const {
        const nlohmann::json* node = &json;
        size_t start = 0;
        while (true) {
            size_t dot = key.find('.', start);
            std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!node->is_object()) return nullptr;
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
            if (dot == std::string::npos) return node;
            start = dot + 1;
        }
    }
};

namespace {
std::unique_ptr<Settings>& CurrentSlot() {
    static std::unique_ptr<Settings> current;
    return current;
}
}  // namespace

Settings::Settings() : doc_(std::make_unique<Doc>()), origin_("<empty>") {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings Settings::FromJson(const std::string& text, const std::string& origin) {
    Settings s;
    s.origin_ = origin;
    try {
        s.doc_->json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw SettingsError("settings " + origin + " are not valid JSON: " + e.what());
    }
    if (!s.doc_->json.is_object()) throw SettingsError("settings " + origin + " are not a JSON object");
    return s;
}

Settings Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError("cannot read settings file " + path);
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser rejects, so it ends in SettingsError
    // too.
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

std::string Settings::DefaultPath() {
    const char* dir = std::getenv("LUMO_RESOURCE_DIR");
    // A variable that is set but empty counts as unset.
    return std::string(dir && *dir ? dir : LUMO_RESOURCE_DIR) + "/settings.json";
}

const Settings& Settings::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        std::string path = DefaultPath();
        try {
            slot = std::make_unique<Settings>(Load(path));
        } catch (const SettingsError& e) {
            Log::Warn(std::string(e.what()) + "; using built-in defaults");
            // Filling the slot even on failure means the file is tried, and the warning logged,
            // only once. The path is kept as origin so that a later Require error still names the
            // file.
            slot = std::make_unique<Settings>();
            slot->origin_ = path;
        }
    }
    return *slot;
}

void Settings::Use(Settings settings) {
    // Destroys the settings held before, so a reference obtained earlier from Current() must not
    // be used after this.
    CurrentSlot() = std::make_unique<Settings>(std::move(settings));
}

bool Settings::Has(const std::string& key) const {
    return doc_->Find(key) != nullptr;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* v = doc_->Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int64_t Settings::GetInt(const std::string& key, int64_t defaultValue) const {
    auto* v = doc_->Find(key);
    // A number written with a fraction, such as 3.0, is not an integer here and gives the default;
    // GetDouble accepts both forms.
    return v && v->is_number_integer() ? v->get<int64_t>() : defaultValue;
}

double Settings::GetDouble(const std::string& key, double defaultValue) const {
    auto* v = doc_->Find(key);
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool Settings::GetBool(const std::string& key, bool defaultValue) const {
    auto* v = doc_->Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::string Settings::RequireString(const std::string& key) const {
    auto* v = doc_->Find(key);
    if (!v || !v->is_string())
        throw SettingsError("setting " + key + " (a string) is missing from " + origin_);
    return v->get<std::string>();
}

int64_t Settings::RequireInt(const std::string& key) const {
    auto* v = doc_->Find(key);
    if (!v || !v->is_number_integer())
        throw SettingsError("setting " + key + " (an integer) is missing from " + origin_);
    return v->get<int64_t>();
}

}  // namespace lumo
