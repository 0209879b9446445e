#pragma once
#include <optional>
#include <string>

#include "screens/DialogType.h"

namespace lumo {

// The kinds of dialog by name: for the log and for opening one from the command line.
class DialogTypeNames {
public:
    // The kind's name as the code spells it ("QuitGame", "Settings").
    static const char* Name(DialogType type);
    // Its short name ("quit", "settings").
    static const char* ShortName(DialogType type);
    // A kind from its short name ("quit", "pause", "settings", "yesno", "ok", "shop", "invite",
    // "promotequit", "complete", "rate") or its full name, in any case; nullopt for anything else.
    static std::optional<DialogType> Parse(const std::string& name);
    // The short names, comma separated, for a message that lists them.
    static std::string ShortNames();
};

}  // namespace lumo
