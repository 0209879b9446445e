#pragma once

namespace lumo {

class Engine;
class LevelResultLine;

// The autoplayer on the command line: a level played headless to its end, reported in one line.
class AutoplayCommand {
public:
    // A run that has not ended after this many shots stops.
    static constexpr int MAX_SHOTS = 400;

    // Adds the autoplayer to `engine` (for a window or screenshots as much as headless runs); with
    // `boosters` false it presses no footer booster and no ultimate (balance runs).
    static void Attach(Engine& engine, bool boosters = true);
    // Steps the loaded level scene at the fixed step with no rendering until `line` has reported
    // the level's end, MAX_SHOTS shots have been fired or `seconds` of game time have passed (then
    // the line says "unfinished"). Returns the exit code: 0, or 1 with the message on standard
    // error when the level record cannot be used.
    static int RunHeadless(Engine& engine, LevelResultLine& line, double seconds);
};

}  // namespace lumo
