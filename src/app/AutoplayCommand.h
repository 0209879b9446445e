#pragma once
#include <cstdint>
#include <string>

namespace lumo {

class Engine;

// The autoplayer on the command line: a level played headless to its end, reported in one line.
class AutoplayCommand {
public:
    // A run that has not ended after this many shots stops.
    static constexpr int MAX_SHOTS = 400;

    struct Result {
        std::string outcome;  // "won", "lost", or "unfinished" when a bound stopped it
        int score = 0;
        int stars = -1;  // -1: the level has no score bar
        int shots = 0;
        double seconds = 0;  // game time
        std::string Line(int level, uint64_t seed) const;
    };

    // Adds the autoplayer to `engine` (for a window or screenshots as much as headless runs).
    static void Attach(Engine& engine);
    // Steps the loaded level scene at the fixed step with no rendering until the level completes,
    // `maxShots` shots have been fired or `seconds` of game time have passed. Fills `result`;
    // returns false (with the message on standard error) when the level record cannot be used.
    static bool Play(Engine& engine, int maxShots, double seconds, Result& result);
    // Play, then print the result line. The exit code: 0, or 1 on an error.
    static int RunHeadless(Engine& engine, int level, uint64_t seed, double seconds);
};

}  // namespace lumo
