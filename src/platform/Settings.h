#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace lumo {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values the game reads from resources/settings.json instead of compiling them in (salts, server
// addresses, the store page). Keys are dotted paths into the document: "prefs.value_salt".
// Current() loads DefaultPath() on first use; a missing file gives empty settings (and a warning),
// so every Get falls back to its default and every Require throws.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // Throws SettingsError naming the file when it cannot be read or is not a JSON object.
    static Settings Load(const std::string& path);
    static Settings FromJson(const std::string& text, const std::string& origin = "<text>");

    // $LUMO_RESOURCE_DIR/settings.json when that variable is set, else the build's resource folder.
    static std::string DefaultPath();
    static const Settings& Current();
    // Replaces the settings of this run (a command-line option, a test).
    static void Use(Settings settings);

    bool Has(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const;
    double GetDouble(const std::string& key, double defaultValue = 0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    // Throw SettingsError naming the key and the file when the key is missing or of another type.
    std::string RequireString(const std::string& key) const;
    int64_t RequireInt(const std::string& key) const;

    const std::string& origin() const { return origin_; }

private:
    struct Doc;
    std::unique_ptr<Doc> doc_;
    std::string origin_;
};

}  // namespace lumo
