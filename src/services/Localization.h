#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "util/Event.h"

namespace lumo {

// Every text a player reads, by key, from one table per language: Languages/<CODE>.json in the
// resource folder, one JSON object of key to UTF-8 text. The player's choice is stored under
// "Lumo_lastLanguage" (default "EN"); switching raises onChangedLanguage so the open screen relabels.
//
// Bad tables never leave a label empty: a table that is missing or cannot be read falls back to
// English (logged once), a key the chosen table lacks reads from English, and a key no table has
// reads as its own name.
class Localization {
public:
    Localization() = delete;

    static inline const std::string LANGUAGE_KEY = "Lumo_lastLanguage";
    static inline const std::string DEFAULT_LANGUAGE = "EN";

    // The "ChangedLanguage" message: raised after every switch to another language.
    static inline Event<> onChangedLanguage;

    // The text of `key` in the current language.
    static std::string Text(const std::string& key);

    // The stored choice when a table exists for it, else "EN".
    static std::string CurrentLanguage();
    // Stores the choice and, when it differs from the current one, raises onChangedLanguage.
    // A code with no table (or not a language code at all) is refused: false, nothing changes.
    static bool SetLanguage(const std::string& code);
    // The codes that have a table, sorted.
    static std::vector<std::string> Languages();

    // The whole table of a language as read from disk; nullopt when it is missing or broken.
    static std::optional<std::map<std::string, std::string>> ReadTable(const std::string& code,
                                                                       std::string* error = nullptr);
    // $LUMO_RESOURCE_DIR/Languages when that variable is set, else the build's resource folder.
    static std::string DefaultFolder();
    // Where the tables are read from ("" for the default); forgets the tables read so far.
    static void SetFolder(const std::string& folder);
    // Back to the start state: default folder, no tables read, nothing logged yet (tests).
    static void Reset();

private:
    static bool IsCode(const std::string& code);
    static const std::map<std::string, std::string>& Table(const std::string& code);
};

}  // namespace lumo
