#pragma once
#include <string>

namespace lumo {

// Which level is selected, how far the player has unlocked and the best stars per level, all in
// CPlayerPrefs (encrypted). Level numbers start at 1.
class LevelController {
public:
    LevelController() = delete;

    static int GetCurrentLevel();  // absent: 1
    static void SetCurrentLevel(int level);
    static int GetUnlockLevel();  // absent: 1
    static void SetUnlockLevel(int level);
    static int GetNumStar(int level, int defaultStar);
    // Keeps the best: stores max(value, GetNumStar(level, 0)).
    static void SetNumStar(int level, int value);

    // What a won level leaves behind: its stars (never lowering a stored best) and, when it was the
    // highest unlocked level, the next one unlocked. No upper limit: after the last level the mark
    // stands one past it. A loss stores nothing, so there is no counterpart.
    static void RecordWin(int level, int stars);

    static inline const std::string UNLOCKED_LEVEL = "unlocked_level";
    static std::string NumStarKey(int level);
};

}  // namespace lumo
