#include "progress/DevelopmentOnly.h"

#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/LevelController.h"

namespace lumo {

std::vector<std::string> DevelopmentOnly::Apply() const {
    std::vector<std::string> done;
    if (clearAllPrefs) {
        CPlayerPrefs::DeleteAll();
        CPlayerPrefs::Save();
        done.push_back("Cleared all stored values.");
    }
    if (setRuby) {
        const int before = CurrencyController::GetBalance();
        CurrencyController::SetBalance(ruby);
        done.push_back("Rubies set to " + std::to_string(ruby) + " (were " + std::to_string(before) + ").");
    }
    if (setUnlockLevel) {
        const int before = LevelController::GetUnlockLevel();
        LevelController::SetUnlockLevel(unlockLevel);
        CPlayerPrefs::Save();
        done.push_back("Unlocked up to level " + std::to_string(unlockLevel) + " (was " +
                       std::to_string(before) + ").");
    }
    return done;
}

}  // namespace lumo
