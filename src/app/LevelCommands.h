#pragma once
#include <string>

namespace lumo {

class Engine;
class LevelResultLine;
struct LaunchOptions;

// The level side of the command line: checking a folder of level records, and a level run with
// no window that reports what happens at the holes.
class LevelCommands {
public:
    // Game seconds after which a headless level run stops when the level has not ended by itself.
    static constexpr double DEFAULT_SECONDS = 900;

    // Prints every problem of every record in `dir` (errors and warnings, each naming file, field
    // and reason) and a summary line. Returns the exit code: 0 when no record has an error.
    static int ValidateLevels(const std::string& dir);

    // The highest level number with a record in `dir` (Level_N.json), or 0 when it holds none.
    static int LastLevel(const std::string& dir);
    // Whether `dir` holds the record of `level` itself: one look, where LastLevel reads the folder.
    static bool HasRecord(const std::string& dir, int level);

    // Prepares the start of `level`: it becomes the current level, read from `recordsDir` (empty:
    // the game's records).
    static void SelectLevel(int level, const std::string& recordsDir);

    // Runs the loaded level scene with fixed steps and no rendering. Prints one line per ball that
    // falls into a hole, per cleared track, and at the level end an "end" line followed by `line`'s
    // result line; stops once they are out, after `frames` steps (when >= 0) or after `seconds` of
    // game time ("end ... result=stopped"). Returns 0, or 1 with the message on standard error when
    // the level record cannot be used.
    static int RunHeadless(Engine& engine, int frames, double seconds, LevelResultLine& line);

    // The message of a level record that could not be used, or empty.
    static std::string LoadError();
};

}  // namespace lumo
