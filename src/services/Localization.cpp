/*
 * Looks up a player-facing text by key in the table for the current language, then in the English
 * table, and returns the key itself when both lack it. Text reads the stored language choice on
 * each call, and Table loads that language's JSON file on first use and then serves it from
 * memory. The folder, the loaded tables and the set of logged problems are file-level state, which
 * SetFolder resets together. An edit to a table on disk therefore shows only after SetFolder or
 * Reset.
 */
#include "services/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/Log.h"
#include "progress/CPlayerPrefs.h"

#ifndef LUMO_RESOURCE_DIR
#define LUMO_RESOURCE_DIR "resources"
#endif

namespace lumo {

namespace {

using TextTable = std::map<std::string, std::string>;

// Empty means the default folder, which Folder() works out again on each call, so a changed
// environment variable moves the path but does not drop tables already loaded.
std::string folder;
// Each table is read once; a table that could not be read stays nullopt, so it is logged once.
std::map<std::string, std::optional<TextTable>> tables;
// Problems already logged (a missing key, an unknown stored choice), so each is told once.
std::set<std::string> told;

// The first argument is the identity of the problem, and insert reports true only the first time
// it is seen. The prefixes "table ", "stored " and "key " keep the kinds of problem apart.
void TellOnce(const std::string& what, const std::string& line) {
    if (told.insert(what).second) Log::Warn(line);
}

std::string Folder() {
    return folder.empty() ? Localization::DefaultFolder() : folder;
}

std::string TablePath(const std::string& code) {
    return Folder() + "/" + code + ".json";
}

// The error_code overload makes a file system error count as "no table" instead of throwing.
bool HasTable(const std::string& code) {
    std::error_code ec;
    return std::filesystem::is_regular_file(TablePath(code), ec);
}

}  // namespace

std::string Localization::DefaultFolder() {
    const char* dir = std::getenv("LUMO_RESOURCE_DIR");
    // A variable that is set but empty is treated like an unset one; otherwise the path would
    // become "/Languages" at the root.
    return std::string(dir && *dir ? dir : LUMO_RESOURCE_DIR) + "/Languages";
}

// Clearing the tables ends the life of any reference Table() has returned. The stored choice stays
// as it is and onChangedLanguage is not raised.
void Localization::SetFolder(const std::string& path) {
    folder = path;
    tables.clear();
    told.clear();
}

void Localization::Reset() {
    SetFolder("");
}

// "EN" passes; "en", "E" and "../X" do not.
bool Localization::IsCode(const std::string& code) {
    // Two or three capital letters: a stored value is never a path.
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::optional<std::map<std::string, std::string>> Localization::ReadTable(const std::string& code,
                                                                          std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<TextTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    // This check has to come before TablePath, because the code becomes part of a file name.
    if (!IsCode(code)) return fail("not a language code");
    std::ifstream in(TablePath(code), std::ios::binary);
    if (!in) return fail("no file " + TablePath(code));
    std::stringstream bytes;
    bytes << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json doc = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (doc.is_discarded()) return fail(TablePath(code) + " is not valid JSON");
    if (!doc.is_object()) return fail(TablePath(code) + " is not one object of key to text");
    TextTable table;
    for (const auto& [key, value] : doc.items()) {
        // One value that is not a string rejects the whole table, not just that key.
        if (!value.is_string())
            return fail(TablePath(code) + ": the text of \"" + key + "\" is not a string");
        // An empty text would be an empty label: the key counts as missing instead.
        if (!value.get_ref<const std::string&>().empty()) table[key] = value.get<std::string>();
    }
    return table;
}

// A failed read is cached as nullopt too, so the file is not opened again for each text.
// References into a std::map stay valid when other entries are added, which lets Text hold one
// table while it loads the English one.
const std::map<std::string, std::string>& Localization::Table(const std::string& code) {
    auto it = tables.find(code);
    if (it == tables.end()) {
        std::string why;
        it = tables.emplace(code, ReadTable(code, &why)).first;
        if (!it->second) {
            TellOnce(
                "table " + code,
                code == DEFAULT_LANGUAGE
                    ? "The English text table cannot be read (" + why + "); texts show their keys"
                    : "The " + code + " text table cannot be read (" + why + "); English is shown instead");
        }
    }
    // Static, because the function returns a reference that must outlive the call.
    static const std::map<std::string, std::string> none;
    return it->second ? *it->second : none;
}

std::string Localization::CurrentLanguage() {
    const std::string stored = CPlayerPrefs::GetString(LANGUAGE_KEY, DEFAULT_LANGUAGE);
    // English is accepted without looking for its file, since there is nothing further to fall
    // back to. For another language, only the file's presence is checked here, not its content.
    if (stored == DEFAULT_LANGUAGE || (IsCode(stored) && HasTable(stored))) return stored;
    TellOnce("stored " + stored,
             "The stored language is not one the game has a text table for; English is shown instead");
    return DEFAULT_LANGUAGE;
}

bool Localization::SetLanguage(const std::string& code) {
    if (!IsCode(code) || !HasTable(code)) return false;
    // Must be worked out before SetString, because CurrentLanguage reads the same preference. If
    // the stored choice has no table and English is chosen, the current language was already "EN",
    // so the preference is rewritten but no event is raised.
    const bool changed = code != CurrentLanguage();
    CPlayerPrefs::SetString(LANGUAGE_KEY, code);
    if (changed) onChangedLanguage.Invoke();
    return true;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> codes;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop, hence an empty list. Files are judged by
    // name alone, so a table with broken JSON is still listed.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        if (IsCode(code)) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string Localization::Text(const std::string& key) {
    const std::string code = CurrentLanguage();
    const auto& table = Table(code);
    if (auto it = table.find(key); it != table.end()) return it->second;
    // When the current language is English its table has just been searched, so a second search is
    // skipped.
    if (code != DEFAULT_LANGUAGE) {
        const auto& english = Table(DEFAULT_LANGUAGE);
        if (auto it = english.find(key); it != english.end()) {
            // A broken table has been told about already; a key missing from a good one is told here.
            if (!table.empty())
                TellOnce("key " + code + " " + key,
                         "The " + code + " text table has no \"" + key + "\"; English is shown");
            return it->second;
        }
    }
    TellOnce("key " + key, "No text table has \"" + key + "\"; its name is shown");
    return key;
}

}  // namespace lumo
