/*
 * Turns dialog kinds into names and back through one table that each lookup walks from the top.
 */
#include "screens/DialogTypeNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lumo {

namespace {

struct Entry {
    DialogType type;
    const char* name;
    const char* shortName;
};

// Sized by kDialogTypeCount: a row too many does not compile, but a missing one leaves a zeroed
// row whose null names Parse would read when nothing earlier matches.
constexpr std::array<Entry, kDialogTypeCount> kEntries{{
    {DialogType::QuitGame, "QuitGame", "quit"},
    {DialogType::Pause, "Pause", "pause"},
    {DialogType::Settings, "Settings", "settings"},
    {DialogType::YesNo, "YesNo", "yesno"},
    {DialogType::Ok, "Ok", "ok"},
    {DialogType::Shop, "Shop", "shop"},
    {DialogType::InviteFriends, "InviteFriends", "invite"},
    {DialogType::PromoteQuit, "PromoteQuit", "promotequit"},
    {DialogType::Complete, "Complete", "complete"},
    {DialogType::Rate, "Rate", "rate"},
}};

std::string Lower(std::string s) {
    // The unsigned char parameter matters, as std::tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

const char* DialogTypeNames::Name(DialogType type) {
    for (const Entry& e : kEntries)
        if (e.type == type) return e.name;
    return "Unknown";
}

const char* DialogTypeNames::ShortName(DialogType type) {
    for (const Entry& e : kEntries)
        if (e.type == type) return e.shortName;
    return "unknown";
}

std::optional<DialogType> DialogTypeNames::Parse(const std::string& name) {
    const std::string wanted = Lower(name);
    // Short names are compared as they stand, so the table must keep them in lower case;
    // "QUITGAME" becomes "quitgame" and matches the lowered full name.
    for (const Entry& e : kEntries)
        if (wanted == e.shortName || wanted == Lower(e.name)) return e.type;
    return std::nullopt;
}

std::string DialogTypeNames::ShortNames() {
    std::string out;
    for (const Entry& e : kEntries) out += (out.empty() ? "" : ", ") + std::string(e.shortName);
    return out;
}

}  // namespace lumo
