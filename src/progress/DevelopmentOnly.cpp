/*
 * Applies the chosen changes to the stored progress in a fixed order and collects a line of text
 * for each. As clearing goes first, the old values reported after it are those of the emptied
 * store.
 */
#include "progress/DevelopmentOnly.h"

#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/LevelController.h"
#include "progress/ProgressSaver.h"

namespace lumo {

std::vector<std::string> DevelopmentOnly::Apply() const {
    std::vector<std::string> done;
    if (clearAllPrefs) {
        CPlayerPrefs::DeleteAll();
        ProgressSaver::Save();
        done.push_back("Cleared all stored values.");
    }
    if (setRuby) {
        const int before = CurrencyController::GetBalance();
        // SetBalance commits by itself, so no Save follows.
        CurrencyController::SetBalance(ruby);
        done.push_back("Rubies set to " + std::to_string(ruby) + " (were " + std::to_string(before) + ").");
    }
    if (setUnlockLevel) {
        const int before = LevelController::GetUnlockLevel();
        LevelController::SetUnlockLevel(unlockLevel);
        ProgressSaver::Save();
        done.push_back("Unlocked up to level " + std::to_string(unlockLevel) + " (was " +
                       std::to_string(before) + ").");
    }
    // Asked once after the actions, so a failure adds one line however many were chosen.
    if (ProgressSaver::failing())
        done.push_back("The changes could not be saved: " + ProgressSaver::lastError());
    return done;
}

}  // namespace lumo
