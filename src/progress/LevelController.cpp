/*
 * Keeps the selected level, the unlock mark and the stars as integers in CPlayerPrefs, with one
 * star key per level. RecordWin ties them together: it raises the stars first, then perhaps the
 * mark.
 */
#include "progress/LevelController.h"

#include <algorithm>

#include "progress/CPlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Utils.h"

namespace lumo {

std::string LevelController::NumStarKey(int level) {
    return "num_star_level_" + std::to_string(level);
}

int LevelController::GetCurrentLevel() {
    return CPlayerPrefs::GetInt(PrefKeys::CURRENT_LEVEL, 1);
}
void LevelController::SetCurrentLevel(int level) {
    CPlayerPrefs::SetInt(PrefKeys::CURRENT_LEVEL, level);
}
int LevelController::GetUnlockLevel() {
    return CPlayerPrefs::GetInt(UNLOCKED_LEVEL, 1);
}
void LevelController::SetUnlockLevel(int level) {
    CPlayerPrefs::SetInt(UNLOCKED_LEVEL, level);
}

int LevelController::GetNumStar(int level, int defaultStar) {
    return CPlayerPrefs::GetInt(NumStarKey(level), defaultStar);
}

void LevelController::SetNumStar(int level, int value) {
    CPlayerPrefs::SetInt(NumStarKey(level), std::max(value, GetNumStar(level, 0)));
}

void LevelController::RecordWin(int level, int stars) {
    SetNumStar(level, stars);
    // Only a win on the mark itself moves it: with 7 unlocked, winning 3 stores just stars, while
    // winning 7 stores 8.
    if (level == GetUnlockLevel()) SetUnlockLevel(Korvane::Utils::AddClamped(level, 1));
}

}  // namespace lumo
