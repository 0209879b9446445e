#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// Commits the stored progress at the moments the game saves: a level end, a scene start, the
// window losing focus, a change of the ruby balance, the exit. A store that refuses (disk full, a
// read-only folder) never ends the game: the refusal is logged once, the level scene says so once,
// and every value stays pending in the store, so the next save that works commits all of it.
// What was committed before is never touched by a refused save.
class ProgressSaver {
public:
    ProgressSaver() = delete;

    // True when everything is committed.
    static bool Save();

    // The last save was refused (or the store opened read-only), and why.
    static bool failing();
    static const std::string& lastError();
    // Saves refused since the start (or the last Reset).
    static uint64_t refusals();
    // True once for each stretch in which progress cannot be saved, for the on-screen message.
    static bool TakeNotice();
    // Back to the start state (tests).
    static void Reset();
};

}  // namespace lumo
