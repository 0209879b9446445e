#pragma once
#include <string>

namespace lumo {

// The game's pages in the application store: its own page, opened when the player agrees to rate
// the game, and the developer's page of other games. Both addresses are settings
// (resources/settings.json); an address that is missing or not https:// counts as none, and then
// nothing offers to open it.
class StorePage {
public:
    static inline const std::string RATE_URL_SETTING = "store.rate_url";
    static inline const std::string DEVELOPER_URL_SETTING = "store.developer_url";
    // Stored (encrypted) once the player went to rate the game.
    static inline const std::string RATE_GAME = "rate_game";

    // The addresses, or "" when none usable is set.
    static std::string RateUrl();
    static std::string DeveloperUrl();
    static bool CanRate() { return !RateUrl().empty(); }
    static bool HasDeveloperPage() { return !DeveloperUrl().empty(); }

    static bool IsRated();
    // The player chose to rate: the integration hub hears it, the game's page opens and the game
    // counts as rated from now on. Without an address nothing happens.
    static void RateGame();
    static void OpenDeveloperPage();
};

}  // namespace lumo
